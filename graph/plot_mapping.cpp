#include "graph/plot_mapping.h"

#include <cmath>
#include <limits>

namespace barnvent {

namespace {
constexpr std::int32_t farOffPlot = std::numeric_limits<std::int32_t>::min();
} // namespace

std::int32_t toPixel(double position) {
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (std::isnan(position)) return farOffPlot;
    const double rounded = std::round(position);
    if (rounded <= lowest) return std::numeric_limits<std::int32_t>::min();
    if (rounded >= highest) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(rounded);
}

std::int32_t pixelX(const PlotAxes& axes, double temperature) {
    const PlotGeometry& g = plotGeometry;
    const double span = axes.tempAxisMax - axes.tempAxisMin;
    if (span == 0) return farOffPlot;
    const double fraction = (temperature - axes.tempAxisMin) / span;
    return toPixel(g.plotLeft + std::round(fraction * (g.plotRight - g.plotLeft)));
}

std::int32_t pixelY(const PlotAxes& axes, double flow) {
    const PlotGeometry& g = plotGeometry;
    if (axes.flowAxisMax == 0) return farOffPlot;
    const double fraction = flow / axes.flowAxisMax;
    return toPixel(g.plotBottom - std::round(fraction * (g.plotBottom - g.plotTop)));
}

} // namespace barnvent
