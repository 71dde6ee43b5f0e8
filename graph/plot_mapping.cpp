#include "graph/plot_mapping.h"

#include <cmath>
#include <limits>

namespace barnvent {

namespace {
constexpr std::int32_t farOffPlot = std::numeric_limits<std::int32_t>::min();
constexpr double lowestPixel = std::numeric_limits<std::int32_t>::min();
constexpr double highestPixel = std::numeric_limits<std::int32_t>::max();

// A whole-number position as a pixel, clamped to the 32-bit range; not a number goes far off.
std::int32_t wholeToPixel(double whole) {
    if (std::isnan(whole)) return farOffPlot;
    if (whole <= lowestPixel) return std::numeric_limits<std::int32_t>::min();
    if (whole >= highestPixel) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}
} // namespace

namespace detail {
// Far off the plot, where a position may lie beyond any integer or be no number at all, the
// library's rounding (halves away from zero) is taken and the pixel clamped to the 32-bit range.
std::int32_t offsetPixelFarOff(int origin, double position, int direction) {
    return wholeToPixel(origin + direction * std::round(position));
}
} // namespace detail

} // namespace barnvent
