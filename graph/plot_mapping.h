#pragma once

#include <cstdint>
#include <limits>

namespace barnvent {

// Whole-number pixel geometry of the ventilation graph's plot. Pixel x grows to the right from the
// screen's left edge, y downwards from its top edge.
struct PlotGeometry {
    int plotLeft = 0;   // x of the lowest outdoor temperature
    int plotRight = 0;  // x of the highest outdoor temperature
    int plotTop = 0;    // y of the largest air flow
    int plotBottom = 0; // y of air flow 0
    int xDivisions = 0;
    int yDivisions = 0;
    int xGridStep = 0; // pixels per x division
    int yGridStep = 0; // pixels per y division
    bool operator==(const PlotGeometry&) const = default;
};

namespace detail {
// A positive quotient rounded to the nearest whole number, halves up.
constexpr int roundedQuotient(int numerator, int denominator) {
    return (2 * numerator + denominator) / (2 * denominator);
}
} // namespace detail

// The plot of the ventilation graph, 320 by 120 pixels with an 8 by 5 grid.
constexpr PlotGeometry plotGeometry{
    42, 362, 4, 124, 8, 5, detail::roundedQuotient(362 - 42, 8), detail::roundedQuotient(124 - 4, 5)};

// The scales of the graph's two axes.
struct PlotAxes {
    double tempAxisMin = 0; // C, at plotLeft
    double tempAxisMax = 0; // C, at plotRight
    double flowAxisMax = 0; // m3/s, at plotTop; the flow axis starts at 0 at plotBottom
    bool operator==(const PlotAxes&) const = default;
};

namespace detail {
std::int32_t offsetPixelFarOff(int origin, double position, int direction);

// origin + direction x (position rounded to the nearest whole number, halves away from zero), as a
// pixel; direction is 1 or -1. A pixel beyond the 32-bit range goes to the end of that range and a
// position that is not a number to its lowest value: far off the plot, where the clip window hides
// it. Every segment end of the graph goes through here, so the common case,
// a position well inside the 32-bit range, is worked out inline and without library calls: there
// the fraction splits off exactly. Anything else, not a number included, takes the general way.
inline std::int32_t offsetPixel(int origin, double position, int direction) {
    constexpr double nearRange = 1073741824.0; // 2^30: the result stays inside the 32-bit range
    if (!(position > -nearRange && position < nearRange))
        return offsetPixelFarOff(origin, position, direction);
    auto whole = static_cast<std::int32_t>(position);
    const double fraction = position - static_cast<double>(whole);
    whole += static_cast<std::int32_t>(fraction >= 0.5) - static_cast<std::int32_t>(fraction <= -0.5);
    return origin + direction * whole;
}
} // namespace detail

// Where an outdoor temperature (C) and an air flow (m3/s) land on the plot. Axes that give no scale
// (a zero temperature span or flow top) send every value far off the plot.
inline std::int32_t pixelX(const PlotAxes& axes, double temperature) {
    const PlotGeometry& g = plotGeometry;
    const double span = axes.tempAxisMax - axes.tempAxisMin;
    if (span == 0) return std::numeric_limits<std::int32_t>::min();
    const double fraction = (temperature - axes.tempAxisMin) / span;
    return detail::offsetPixel(g.plotLeft, fraction * (g.plotRight - g.plotLeft), 1);
}
inline std::int32_t pixelY(const PlotAxes& axes, double flow) {
    const PlotGeometry& g = plotGeometry;
    if (axes.flowAxisMax == 0) return std::numeric_limits<std::int32_t>::min();
    const double fraction = flow / axes.flowAxisMax;
    return detail::offsetPixel(g.plotBottom, fraction * (g.plotBottom - g.plotTop), -1);
}

} // namespace barnvent
