#pragma once

#include "scenario/scenario.h"

#include <cstdint>

namespace barnvent {

// The plot of the ventilation graph, 320 by 120 pixels with an 8 by 5 grid.
PlotGeometry plotGeometry();

// The whole pixel nearest to a position, halves away from zero. A position beyond the 32-bit range
// goes to the end of that range and one that is not a number to its lowest value: far off the plot,
// where the clip window hides it.
std::int32_t toPixel(double position);

// Where an outdoor temperature (C) and an air flow (m3/s) land on the plot. Axes that give no scale
// (a zero temperature span or flow top) send every value far off the plot.
std::int32_t pixelX(const GraphValues& graph, double temperature);
std::int32_t pixelY(const GraphValues& graph, double flow);

} // namespace barnvent
