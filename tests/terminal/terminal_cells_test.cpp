#include "console/cp437.h"
#include "console/pc_colours.h"
#include "terminal/terminal_cells.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

TEST(CellsForText, EachByteShowsItsCodePage437CharacterInItsColours) {
    TextScreen screen;
    for (int i = 0; i < 256; ++i) {
        screen.at(i % 80 + 1, i / 80 + 1) = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i % 16),
                                             static_cast<std::uint8_t>(i % 8)};
    }
    const TerminalCells cells = cellsForText(screen);
    for (int i = 0; i < 256; ++i) {
        const TerminalCell& cell = cells.at(i % 80 + 1, i / 80 + 1);
        EXPECT_EQ(cell.ch, cp437ToUnicode(static_cast<std::uint8_t>(i)));
        // Nothing that reaches the terminal is a control character.
        EXPECT_GE(cell.ch, U' ') << i;
        EXPECT_FALSE(cell.ch >= 0x7F && cell.ch < 0xA0) << i;
        EXPECT_EQ(cell.fg, i % 16);
        EXPECT_EQ(cell.bg, i % 8);
    }
    EXPECT_EQ(cells.at(1, 5), (TerminalCell{U' ', pc::lightGrey, pc::black}));
    screen.at(3, 3).ch = 201;
    EXPECT_EQ(cellsForText(screen).at(3, 3).ch, U'\u2554');
}

GraphicsScreen graphWithText() {
    GraphicsScreen screen;
    screen.open();
    screen.drawTextCell(1, 1, 'C');
    screen.drawTextCell(2, 1, 'M');
    screen.drawTextCell(3, 1, 'O');
    screen.drawTextCell(80, 25, 'y');
    // A line across the cell of 'M' only adds pixels; a dark one through 'O' clears some of its
    // glyph; another line crosses an empty cell.
    screen.line(8, 4, 15, 4, 1);
    screen.line(16, 3, 23, 3, 0);
    screen.line(80, 80, 87, 87, 1);
    return screen;
}

TEST(CellsForPicture, TextStaysTextWhileItsGlyphStandsAndPixelsBecomeDotsOrShades) {
    const GraphicsScreen screen = graphWithText();
    const TerminalCells braille = cellsForPicture(screen, PictureMode::braille);
    EXPECT_EQ(braille.at(1, 1).ch, U'C');
    EXPECT_EQ(braille.at(2, 1).ch, U'M');
    EXPECT_EQ(braille.at(80, 25).ch, U'y');
    EXPECT_GE(braille.at(3, 1).ch, 0x2800U);
    EXPECT_LE(braille.at(3, 1).ch, 0x28FFU);
    EXPECT_EQ(braille.at(11, 11).ch, U'\u2800' + (0x01 | 0x02 | 0x20 | 0x80));
    EXPECT_EQ(braille.at(40, 20).ch, U' ');

    const TerminalCells shades = cellsForPicture(screen, PictureMode::shades);
    EXPECT_EQ(shades.at(1, 1).ch, U'C');
    EXPECT_EQ(shades.at(2, 1).ch, U'M');
    EXPECT_NE(shades.at(3, 1).ch, U'O');
    EXPECT_EQ(shades.at(11, 11).ch, U'\u2591'); // 8 of 64 pixels
    EXPECT_EQ(shades.at(40, 20).ch, U' ');

    // Pixel pictures lie over blank cells.
    for (PictureMode mode : {PictureMode::kitty, PictureMode::sixel}) {
        const TerminalCells blank = cellsForPicture(screen, mode);
        EXPECT_EQ(blank.at(1, 1).ch, U' ');
        EXPECT_EQ(blank.at(11, 11).ch, U' ');
    }
    for (PictureMode mode : {PictureMode::braille, PictureMode::shades, PictureMode::sixel}) {
        const TerminalCells cells = cellsForPicture(screen, mode);
        for (int row = 1; row <= textRows; ++row) {
            for (int col = 1; col <= textColumns; ++col) {
                // White as the PC draws the graph, not the light grey of text.
                ASSERT_EQ(cells.at(col, row).fg, 15);
                ASSERT_EQ(cells.at(col, row).bg, 0);
            }
        }
    }
}

TEST(CellsForPicture, RowsBelowAPictureShowTheirCharactersInThePicturesWhite) {
    const GraphicsScreen screen = graphWithText();
    const TerminalCells braille = cellsForPicture(screen, PictureMode::braille);
    const TerminalCells cells = cellsForPicture(screen, PictureMode::sixel, textRows - 1);
    for (int col = 1; col <= textColumns; ++col) {
        EXPECT_EQ(cells.at(col, 24), (TerminalCell{U' ', pc::white, pc::black})) << col;
        EXPECT_EQ(cells.at(col, 25), (TerminalCell{braille.at(col, 25).ch, pc::white, pc::black})) << col;
    }
    EXPECT_EQ(cells.at(80, 25).ch, U'y');
}

TEST(ShadeForLitPixels, DarkensWithTheLitPixels) {
    const struct {
        int lit;
        char32_t shade;
    } cases[] = {{0, U' '},       {1, U'\u2591'},  {16, U'\u2591'}, {17, U'\u2592'},
                 {32, U'\u2592'}, {33, U'\u2593'}, {63, U'\u2593'}, {64, U'\u2588'}};
    for (const auto& c : cases) EXPECT_EQ(shadeForLitPixels(c.lit), c.shade) << c.lit;
}

} // namespace
} // namespace barnvent
