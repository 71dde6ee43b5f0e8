#pragma once

#include "graph/control_flows.h"
#include "graph/plot_mapping.h"

namespace barnvent {

// Where the moisture and temperature lines require the same air flow.
struct IntersectionSearch {
    bool found = false;
    double moistureFlow = 0;    // m3/s at the last point evaluated
    double temperatureFlow = 0; // m3/s at the last point evaluated
    double outdoorTemp = 0;     // C, the last search point
    double searchStep = 0;      // C, the step that led past the last point
    int pointsEvaluated = 0;
};

// The search gives up as not found when it would evaluate more points than this (the lines can
// cross inside the small jump of the moisture line at 0 C, where the flows never come within the
// tolerance) ...
constexpr int maxSearchPoints = 10000;
// ... or when it runs on to the left of both the plot and the coldest outdoor air there is (C),
// where a moisture line that stays below the temperature line would otherwise lead it on without end.
constexpr double coldestOutdoorTemp = -90.0;

// Steps right from the left end of the temperature axis in whole degrees; at each change of the
// lines' sides it turns back with a fifth of the step, until the two flows differ by less than
// 0.001 m3/s. It ends as not found past the right end of the axis, above the top of the flow axis,
// where a flow is undefined, or at either bound above.
IntersectionSearch searchIntersection(const ControlFlows& flows, const PlotAxes& axes);

} // namespace barnvent
