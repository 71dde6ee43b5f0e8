#pragma once

#include "graph/control_flows.h"
#include "graph/plot_mapping.h"
#include "scenario/scenario.h"

namespace barnvent {

// The smallest top of the flow axis. A herd too small to fill half a cubic metre per second (or
// inputs that give no finite scale at all) still gets a graph on this scale.
constexpr double minimumFlowAxisMax = 0.5; // m3/s

// The graph's two ranges: 40 degrees of outdoor temperature ending at the largest multiple of 5
// below the inside temperature, and air flows from 0 to the multiple of 0.5 m3/s that carries the
// herd's sensible heat at the inside temperature away with a 5 K rise (never below
// minimumFlowAxisMax).
PlotAxes scaleAxes(const Scenario& scenario, const HerdHeatAtInside& herdHeat);

// Decimals of the flow axis's tick values: 1 from 10 m3/s up, 2 from 1, 3 below.
int flowTickDecimals(double flowAxisMax);

} // namespace barnvent
