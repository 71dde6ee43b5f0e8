#pragma once

#include "scenario/scenario.h"

#include <optional>

namespace barnvent {

// The air flows (m3/s) that hold each inside setpoint, as functions of the outdoor temperature T
// (C). Where a flow is undefined (a zero denominator) or not a finite number, there is none.

// What the lines leave in the scenario before their flows can be evaluated: the herd's heat at
// the inside temperature, and for the moisture line the inside humidity ratio and the herd's
// moisture production.
void computePanelSensibleHeat(Scenario& scenario);
void computeMoistureValues(Scenario& scenario);
void computePanelTotalHeat(Scenario& scenario);

// Holding the inside temperature: the herd's sensible and the supplemental heat, less the building's
// losses, warm the ventilation air from T to the inside temperature. None at T = insideTemp.
std::optional<double> temperatureFlow(const Scenario& scenario, double outdoorTemp);

// The humidity ratio of air at temperature t, relative humidity rh and pressure p (kPa); none below
// absolute zero or where the vapour pressure reaches the air pressure.
std::optional<double> humidityRatioAt(double t, double rh, double p);

// Holding the inside humidity: the herd's water vapour leaves with air that enters at the outdoor
// humidity ratio and leaves at the inside one. None where the two ratios are equal.
std::optional<double> moistureFlow(const Scenario& scenario, double outdoorTemp);

// Holding the inside carbon dioxide level; the same at every outdoor temperature. None where the
// inside and outside levels are equal.
std::optional<double> co2Flow(const Scenario& scenario);

} // namespace barnvent
