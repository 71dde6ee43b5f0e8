#pragma once

#include "device/png_writer.h"
#include "pixels/bitmap.h"

namespace barnvent {

// The top `sourceRows` pixel rows of the bitmap scaled to width x height by nearest neighbour: each
// image pixel takes the screen pixel it falls on, so every screen pixel becomes a block of whole
// image pixels. Both sizes must be at least 1.
MonoImage scaleBitmap(const Bitmap& bitmap, int width, int height, int sourceRows = bitmapHeight);

} // namespace barnvent
