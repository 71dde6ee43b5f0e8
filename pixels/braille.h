#pragma once

#include "pixels/graphics_screen.h"

namespace barnvent {

// The braille pattern with no dot.
constexpr char32_t blankBraille = 0x2800;

// The braille character that stands for one 8x8 cell of the graphics screen where a device can
// show characters but no pixels: 2 by 4 dots, each dot lit when any pixel of its 4x2 block is lit.
// The left column of dots covers pixel columns 0-3 of the cell, the right column 4-7; the four
// rows of dots cover pixel rows 0-1, 2-3, 4-5 and 6-7. A dark cell gives the blank pattern U+2800.
// Column and row count from 1, as the console does; a cell off the screen gives U+2800.
char32_t brailleForCell(const GraphicsScreen& screen, int col, int row);

} // namespace barnvent
