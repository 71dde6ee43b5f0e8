#include "graph/plot_mapping.h"

#include <cmath>
#include <limits>

namespace barnvent {

namespace {
constexpr std::int32_t farOffPlot = std::numeric_limits<std::int32_t>::min();
constexpr double lowestPixel = std::numeric_limits<std::int32_t>::min();
constexpr double highestPixel = std::numeric_limits<std::int32_t>::max();

// std::round (halves away from zero) without a call into the maths library, which the pixel
// mapping would otherwise make twice for every segment end. Below 2^52 the fraction is split off
// exactly; from there on every double is a whole number already.
double roundHalfAway(double v) {
    constexpr double allWhole = 4503599627370496.0; // 2^52
    if (!(std::fabs(v) < allWhole)) return v;
    const auto whole = static_cast<double>(static_cast<std::int64_t>(v));
    const double fraction = v - whole;
    if (fraction >= 0.5) return whole + 1;
    if (fraction <= -0.5) return whole - 1;
    return whole;
}

// A whole-number position as a pixel, clamped to the 32-bit range; not a number goes far off.
std::int32_t wholeToPixel(double whole) {
    if (std::isnan(whole)) return farOffPlot;
    if (whole <= lowestPixel) return std::numeric_limits<std::int32_t>::min();
    if (whole >= highestPixel) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}
} // namespace

std::int32_t toPixel(double position) {
    return wholeToPixel(roundHalfAway(position));
}

namespace detail {
std::int32_t offsetPixelFarOff(int origin, double position, int direction) {
    return wholeToPixel(origin + direction * roundHalfAway(position));
}
} // namespace detail

} // namespace barnvent
