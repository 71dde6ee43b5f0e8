#pragma once

namespace barnvent {

// The physics that turns the herd's heat into the air flows of the graph.
constexpr double specificHeatAir = 1006.0;          // J/(kg K)
constexpr double latentHeatVaporisation = 2460.0e3; // J/kg of water
constexpr double heatPerLitreCO2 = 24.6e3;          // J of total animal heat per litre of carbon dioxide
constexpr double litresPerCubicMetre = 1000.0;

// The flow axis is sized to carry the herd's sensible heat away with this temperature rise, K.
constexpr double axisTemperatureRise = 5.0;

} // namespace barnvent
