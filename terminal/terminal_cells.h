#pragma once

#include "console/text_screen.h"
#include "pixels/graphics_screen.h"
#include "terminal/terminal_picture_mode.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace barnvent {

// One terminal cell as the terminal device shows it: a Unicode character in PC colours.
struct TerminalCell {
    char32_t ch = U' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    // Of a cell of the graph shown in dots: the pens of the lines drawn there (see
    // GraphicsScreen::linePensAt), for a terminal without dots to draw the lines apart.
    std::uint8_t linePens = 0;
    bool operator==(const TerminalCell&) const = default;
};

// What the device shows in the 80x25 cells, whichever screen it comes from. Columns and rows
// count from 1.
class TerminalCells {
public:
    TerminalCell& at(int col, int row);
    const TerminalCell& at(int col, int row) const;
    bool operator==(const TerminalCells&) const = default;

private:
    std::array<TerminalCell, std::size_t{textColumns} * textRows> cells_{};
};

// The text screen in characters: each code page 437 byte as its Unicode character.
TerminalCells cellsForText(const TextScreen& screen);

// The graphics screen in characters, white (bright white, PC colour 15) on black as the PC shows it: a cell
// that still shows every pixel of its character's glyph shows the character, any other cell its pixels as
// braille dots (a blank where none is lit) or, for shades, as a shading block by how many of its 64 pixels
// are lit. For the picture modes the cells under the picture (its top `pictureRows` rows) are blank, and any
// row below it shows its braille characters.
TerminalCells cellsForPicture(const GraphicsScreen& screen, PictureMode mode, int pictureRows = textRows);

// The shading block for a cell with `litPixels` of its 64 pixels lit: blank, light, medium, dark
// shade, full block.
char32_t shadeForLitPixels(int litPixels);

} // namespace barnvent
