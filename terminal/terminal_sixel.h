#pragma once

#include "device/png_writer.h"
#include "terminal/terminal_answers.h"

#include <string>

namespace barnvent {

// The pixel size of the Sixel picture of the screen's top `rows` text rows on cells of the given
// size: 80 cells wide and as many whole bands of six pixel rows as fit in those rows, since
// terminals paint whole bands, and a band that reached into the row below would move the cursor
// there (and scroll the screen when that is the terminal's last row).
struct PictureSize {
    int width = 0;
    int height = 0;
    bool operator==(const PictureSize&) const = default;
};
PictureSize sixelPictureSize(CellPixels cell, int rows);

// A two-colour Sixel image of the pixels: dark black, lit light grey. Both colours are painted,
// so no terminal's own background shows through, and the image ends without a band feed, so
// the cursor does not move below its last band.
std::string encodeSixel(const MonoImage& image);

} // namespace barnvent
