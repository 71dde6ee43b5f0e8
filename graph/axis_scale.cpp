#include "graph/axis_scale.h"

#include "graph/graph_constants.h"
#include "physics/moist_air.h"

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
double flowAxisTop(const Scenario& s) {
    const HeatPolynomial& sensible = s.herd.herdSensiblePoly;
    const double sensibleHeat = quadratic(sensible.a, sensible.b, sensible.c, s.insideTemp);
    const double heatPerFlow = (specificHeatAir * s.insideAirDensity) * axisTemperatureRise;
    if (heatPerFlow == 0) return minimumFlowAxisMax;
    const double top = std::trunc((sensibleHeat / heatPerFlow) / flowTick) * flowTick;
    // Also catches a scale that is not a number.
    if (!(std::isfinite(top) && top >= minimumFlowAxisMax)) return minimumFlowAxisMax;
    return top;
}
} // namespace

void scaleAxes(Scenario& scenario) {
    GraphValues& graph = scenario.graph;
    graph.tempAxisMax = temperatureAxisTop(scenario.insideTemp);
    graph.tempAxisMin = graph.tempAxisMax - temperatureSpan;
    graph.flowAxisMax = flowAxisTop(scenario);
}

int flowTickDecimals(double flowAxisMax) {
    if (flowAxisMax >= 10) return 1;
    if (flowAxisMax >= 1) return 2;
    return 3;
}

} // namespace barnvent
