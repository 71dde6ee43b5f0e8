#include "graph/axis_scale.h"

#include "graph/graph_constants.h"

#include <cmath>

namespace barnvent {

namespace {
constexpr double temperatureTick = 5.0;  // C
constexpr double temperatureSpan = 40.0; // C
constexpr double flowTick = 0.5;         // m3/s

// The largest multiple of 5 strictly below the inside temperature.
double temperatureAxisTop(double insideTemp) {
    double top = std::trunc(insideTemp / temperatureTick) * temperatureTick;
    if (top >= insideTemp) top -= temperatureTick;
    return top;
}

// The flow that carries the herd's sensible heat away, cut down to a multiple of 0.5 m3/s.
double flowAxisTop(double insideAirDensity, double sensibleHeat) {
    const double heatPerFlow = (specificHeatAir * insideAirDensity) * axisTemperatureRise;
    if (heatPerFlow == 0) return minimumFlowAxisMax;
    const double top = std::trunc((sensibleHeat / heatPerFlow) / flowTick) * flowTick;
    // Also catches a scale that is not a number.
    if (!(std::isfinite(top) && top >= minimumFlowAxisMax)) return minimumFlowAxisMax;
    return top;
}
} // namespace

PlotAxes scaleAxes(const Scenario& scenario, const HerdHeatAtInside& herdHeat) {
    PlotAxes axes;
    axes.tempAxisMax = temperatureAxisTop(scenario.insideTemp);
    axes.tempAxisMin = axes.tempAxisMax - temperatureSpan;
    axes.flowAxisMax = flowAxisTop(scenario.insideAirDensity, herdHeat.panelSensibleHeat);
    return axes;
}

int flowTickDecimals(double flowAxisMax) {
    if (flowAxisMax >= 10) return 1;
    if (flowAxisMax >= 1) return 2;
    return 3;
}

} // namespace barnvent
