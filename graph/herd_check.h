#pragma once

#include "graph/control_flows.h"

#include <string_view>
#include <vector>

namespace barnvent {

// What in the herd's heat production at the inside temperature makes the graph's lines unfit to
// design from. A herd whose latent heat there is below zero takes water up instead of giving it
// off, so its moisture line lies below the plot and the lines seem never to meet; a herd without
// sensible heat there cannot warm any ventilation air.
enum class HerdProblem {
    latentHeatBelowZero,
    moistureNotAboveZero, // with a latent heat that is not below zero
    sensibleHeatBelowZero,
};

// The herd's problems in the order the graph lists them; none for a herd that gives off sensible
// heat and water at the inside temperature. Latent heat below zero implies moisture below zero,
// so only the first is listed then.
std::vector<HerdProblem> herdProblems(const HerdHeatAtInside& herdHeat);

// The heading and the words of each problem as the graph writes them, after "At T(IN) the
// Herd's:" (T(IN) is the inside temperature, as the setpoint screen calls it).
constexpr std::string_view herdProblemHeading = "At T(IN) the Herd's:";
std::string_view herdProblemWords(HerdProblem problem);

} // namespace barnvent
