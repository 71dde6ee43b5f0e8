#pragma once

#include "terminal/terminal_cells.h"

namespace barnvent {

// The graph's braille cells drawn with lines and ASCII instead, for a terminal that has no
// braille (one sent 7-bit bytes only). A cell where one of the graph's lines is drawn (it has line
// pens) shows that line's own character, = ~ * o % & @ $ for pens 1 to 8, and X where lines of
// two pens meet, so that each line can be followed apart from the grid and from the others,
// also where it runs along a grid line. Of the other cells, one whose dots are straight lines
// across or along it, or both, becomes the box-drawing character of the lines it joins to its
// neighbours (the grid, the frame, the axes: ─ │ ┌ ┼ …); any other the ASCII character nearest its
// dots: a slash or a backslash for a sloping line, | for a steep one, . or ' for a dot, # where
// it is dense. Other cells stay as they are.
TerminalCells withLineArt(const TerminalCells& cells);

// The character for one braille cell, given the characters around it (a character that is no
// braille counts as no dots). Any other character stays as it is.
char32_t lineArtFor(char32_t cell, char32_t left, char32_t right, char32_t above, char32_t below);

} // namespace barnvent
