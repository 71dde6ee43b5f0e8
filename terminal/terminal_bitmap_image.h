#pragma once

#include "device/png_writer.h"
#include "pixels/bitmap.h"

namespace barnvent {

// The top `sourceRows` pixel rows of the bitmap scaled to width x height. Enlarged, each image
// pixel takes the screen pixel it falls on (nearest neighbour), so every screen pixel becomes a
// block of whole image pixels. Made smaller (a terminal whose cells are under 8 pixels), each
// image pixel is lit when any screen pixel of its block is, so no one-pixel line or stroke of a
// character is lost. Both sizes must be at least 1.
MonoImage scaleBitmap(const Bitmap& bitmap, int width, int height, int sourceRows = bitmapHeight);

} // namespace barnvent
