#include "graph/intersection_search.h"

#include "graph/control_flows.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace barnvent {

namespace {
constexpr double flowTolerance = 0.001; // m3/s
constexpr double turnFactor = -0.2;
} // namespace

IntersectionSearch searchIntersection(const ControlFlows& flows, const PlotAxes& axes) {
    IntersectionSearch search;
    search.found = true;
    search.searchStep = 1;
    search.outdoorTemp = axes.tempAxisMin - 1;
    // As if the moisture line lay above the temperature line before the first point.
    double previousMoistureFlow = 1;
    double previousTemperatureFlow = 0.5;
    // A crossing on the plot is always looked for, however cold its left end.
    const double leftmostPoint = std::min(coldestOutdoorTemp, axes.tempAxisMin);
    for (;;) {
        search.outdoorTemp += search.searchStep;
        if (search.outdoorTemp > axes.tempAxisMax || search.outdoorTemp < leftmostPoint ||
            search.pointsEvaluated >= maxSearchPoints) {
            search.found = false;
            return search;
        }
        const std::optional<double> vm = moistureFlow(flows, search.outdoorTemp);
        const std::optional<double> vt = temperatureFlow(flows, search.outdoorTemp);
        ++search.pointsEvaluated;
        if (!vm || !vt) {
            search.found = false;
            return search;
        }
        search.moistureFlow = *vm;
        search.temperatureFlow = *vt;
        if ((*vm - *vt) * (previousMoistureFlow - previousTemperatureFlow) < 0)
            search.searchStep *= turnFactor;
        if (*vm > axes.flowAxisMax || *vt > axes.flowAxisMax) search.found = false;
        previousMoistureFlow = *vm;
        previousTemperatureFlow = *vt;
        if (std::fabs(*vm - *vt) < flowTolerance || !search.found) return search;
    }
}

} // namespace barnvent
