#pragma once

#include "pixels/bitmap.h"

#include <cstdint>

namespace barnvent {

// Sets to `colour` every pixel of the straight line from (x1, y1) to (x2, y2), both end points
// included, that falls inside the clip window. Coordinates are relative to the window's top-left
// corner and may lie anywhere in the 32-bit range: the line is clipped before it is walked, so a
// line far off the screen costs no more than one across it. The pixels lit are exactly those the
// unclipped line would light inside the window.
void drawLine(Bitmap& bitmap, const ClipWindow& window, std::int32_t x1, std::int32_t y1, std::int32_t x2,
              std::int32_t y2, std::uint8_t colour);

} // namespace barnvent
