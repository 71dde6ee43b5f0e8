#pragma once

#include "pixels/graphics_screen.h"
#include "terminal/terminal_answers.h"
#include "terminal/terminal_picture_layout.h"

#include <string>

namespace barnvent {

// The pixel size of the Sixel picture of the screen's top `rows` text rows on cells of the given
// size: 80 cells wide and exactly those rows tall, so that the graph's last row (the box's bottom
// line, the panel's last value) fills its cells whatever their height. Where that height is no
// whole number of bands of six pixel rows, the last band paints only the picture's own pixel rows
// and the raster attributes give the exact height, so that the picture reaches no further than
// its last text row (a picture reaching into the row below the terminal's last would scroll it).
struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};
PictureSize sixelPictureSize(CellPixels cell, int rows);

// The layout of that picture.
PictureLayout sixelPictureLayout(CellPixels cell, int rows);

// Which of the picture's pixels a Sixel image paints.
enum class SixelPixels {
    // Only the lit ones, in white: the rest stay as they are (P2 = 1), for a picture over cells
    // cleared to black. Fewer bytes, and less for the terminal to paint.
    litOnly,
    // Every one, dark in black and lit in white, so that nothing under the picture (an earlier
    // picture, the terminal's background) shows through: each band of six rows is first painted
    // all in its commoner colour, then the other colour's pixels over it.
    every,
};

// A two-colour Sixel image of the screen laid out as `layout` says: dark black, lit white. The
// image ends without a band feed, so the cursor does not move below its last band.
std::string encodeSixel(const GraphicsScreen& screen, const PictureLayout& layout, SixelPixels pixels);

} // namespace barnvent
