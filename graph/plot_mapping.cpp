#include "graph/plot_mapping.h"

#include <cmath>
#include <limits>

namespace barnvent {

namespace {
constexpr std::int32_t farOffPlot = std::numeric_limits<std::int32_t>::min();

// Round with halves away from zero, for whole-number pixel steps.
int roundedQuotient(int numerator, int denominator) {
    return static_cast<int>(std::lround(static_cast<double>(numerator) / denominator));
}
} // namespace

PlotGeometry plotGeometry() {
    PlotGeometry g;
    g.plotLeft = 42;
    g.plotRight = 362;
    g.plotTop = 4;
    g.plotBottom = 124;
    g.xDivisions = 8;
    g.yDivisions = 5;
    g.xGridStep = roundedQuotient(g.plotRight - g.plotLeft, g.xDivisions);
    g.yGridStep = roundedQuotient(g.plotBottom - g.plotTop, g.yDivisions);
    return g;
}

std::int32_t toPixel(double position) {
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(position)) return farOffPlot;
    const double rounded = std::round(position);
    if (rounded <= lowest) return std::numeric_limits<std::int32_t>::min();
    if (rounded >= highest) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

std::int32_t pixelX(const GraphValues& graph, double temperature) {
    const PlotGeometry& g = graph.geometry;
    const double span = graph.tempAxisMax - graph.tempAxisMin;
    if (span == 0) return farOffPlot;
    const double fraction = (temperature - graph.tempAxisMin) / span;
    return toPixel(g.plotLeft + std::round(fraction * (g.plotRight - g.plotLeft)));
}

std::int32_t pixelY(const GraphValues& graph, double flow) {
    const PlotGeometry& g = graph.geometry;
    if (graph.flowAxisMax == 0) return farOffPlot;
    const double fraction = flow / graph.flowAxisMax;
    return toPixel(g.plotBottom - std::round(fraction * (g.plotBottom - g.plotTop)));
}

} // namespace barnvent
