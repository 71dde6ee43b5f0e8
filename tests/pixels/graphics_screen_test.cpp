#include "pixels/font8x8.h"
#include "pixels/graphics_screen.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <utility>

namespace barnvent {
namespace {

bool glyphPixel(std::uint8_t ch, int x, int y) {
    return ((glyphFor(ch)[static_cast<std::size_t>(y)] >> (7 - x)) & 1U) != 0;
}

// A graphics screen with every pixel lit, so that a cell that is written shows what it cleared.
GraphicsScreen allLit() {
    GraphicsScreen screen;
    screen.open();
    for (int y = 0; y < bitmapHeight; ++y) screen.line(0, y, bitmapWidth - 1, y, 1);
    return screen;
}

TEST(GraphicsScreen, ATextCellReplacesAllSixtyFourPixelsOfItsCellAndNoOthers) {
    struct Case {
        int col;
        int row;
        std::uint8_t ch;
    };
    const Case cases[] = {{1, 1, 'A'}, {80, 25, 'g'}, {40, 13, ' '}, {2, 24, 201}, {79, 1, '%'}, {17, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "character " << int(c.ch) << " at column " << c.col << ", row " << c.row);
        GraphicsScreen screen = allLit();
        screen.drawTextCell(c.col, c.row, c.ch);
        const int left = (c.col - 1) * cellSize;
        const int top = (c.row - 1) * cellSize;
        for (int y = 0; y < bitmapHeight; ++y) {
            for (int x = 0; x < bitmapWidth; ++x) {
                const bool inCell = x >= left && x < left + cellSize && y >= top && y < top + cellSize;
                const bool expected = inCell ? glyphPixel(c.ch, x - left, y - top) : true;
                ASSERT_EQ(screen.bitmap().lit(x, y), expected) << "pixel (" << x << ", " << y << ")";
            }
        }
        EXPECT_EQ(screen.textAt(c.col, c.row), c.ch);
    }
}

TEST(GraphicsScreen, ABlankClearsItsCellAndALetterLightsItsGlyphOverAnyPicture) {
    GraphicsScreen screen = allLit();
    screen.drawTextCell(3, 2, ' ');
    for (int y = 8; y < 16; ++y) {
        for (int x = 16; x < 24; ++x) EXPECT_FALSE(screen.bitmap().lit(x, y)) << x << ", " << y;
    }
    screen.drawTextCell(3, 2, 'W');
    screen.drawTextCell(3, 2, 'e'); // the second character replaces the first entirely
    int litPixels = 0;
    for (int y = 0; y < cellSize; ++y) {
        for (int x = 0; x < cellSize; ++x) {
            EXPECT_EQ(screen.bitmap().lit(16 + x, 8 + y), glyphPixel('e', x, y)) << x << ", " << y;
            litPixels += screen.bitmap().lit(16 + x, 8 + y) ? 1 : 0;
        }
    }
    EXPECT_GT(litPixels, 0);
    EXPECT_TRUE(screen.cellShowsText(3, 2));
}

TEST(GraphicsScreen, CellsOutsideTheEightyByTwentyFiveGridAreIgnored) {
    const GraphicsScreen before = allLit();
    for (const auto& [col, row] : {std::pair{0, 1}, std::pair{81, 1}, std::pair{1, 0}, std::pair{1, 26},
                                   std::pair{-5, -5}, std::pair{81, 26}, std::pair{1000, 3}}) {
        GraphicsScreen screen = before;
        screen.drawTextCell(col, row, ' ');
        EXPECT_EQ(screen, before) << "column " << col << ", row " << row;
        EXPECT_EQ(screen.textAt(col, row), 0);
        EXPECT_FALSE(screen.cellShowsText(col, row));
    }
}

TEST(GraphicsScreen, ACellStopsShowingItsTextOnceALineCrossesIt) {
    GraphicsScreen screen;
    screen.open();
    EXPECT_FALSE(screen.cellShowsText(5, 3)); // nothing written there yet
    screen.drawTextCell(5, 3, 'H');
    screen.drawTextCell(6, 3, ' ');
    EXPECT_TRUE(screen.cellShowsText(5, 3));
    EXPECT_TRUE(screen.cellShowsText(6, 3));

    // A line along the cells' bottom row, which no glyph lights, crosses both.
    screen.line(32, 23, 47, 23, 1);
    EXPECT_FALSE(screen.cellShowsText(5, 3));
    EXPECT_FALSE(screen.cellShowsText(6, 3));
    EXPECT_EQ(screen.textAt(5, 3), 'H'); // the character is remembered, it only no longer shows

    // Writing the character again makes it show again.
    screen.drawTextCell(5, 3, 'H');
    EXPECT_TRUE(screen.cellShowsText(5, 3));
    // A line that only passes the neighbouring cells leaves it showing.
    screen.line(0, 16, 31, 16, 1);
    screen.line(40, 16, 100, 16, 1);
    EXPECT_TRUE(screen.cellShowsText(5, 3));
}

TEST(GraphicsScreen, ACellKeepsItsGlyphWhileLinesOnlyAddPixels) {
    GraphicsScreen screen;
    screen.open();
    EXPECT_FALSE(screen.cellKeepsGlyph(5, 3)); // nothing written there yet
    screen.drawTextCell(5, 3, 'H');
    screen.drawTextCell(6, 3, ' ');
    EXPECT_TRUE(screen.cellKeepsGlyph(5, 3));
    EXPECT_FALSE(screen.cellKeepsGlyph(6, 3)); // a blank has no glyph to keep

    // A lit line across both cells: the H still has all its pixels, though it no longer is
    // exactly its glyph.
    screen.line(32, 20, 47, 20, 1);
    EXPECT_TRUE(screen.cellKeepsGlyph(5, 3));
    EXPECT_FALSE(screen.cellShowsText(5, 3));
    EXPECT_FALSE(screen.cellKeepsGlyph(6, 3));

    // A dark line through the H's crossbar row clears pixels of its glyph.
    screen.line(32, 19, 39, 19, 0);
    EXPECT_FALSE(screen.cellKeepsGlyph(5, 3));
    screen.drawTextCell(5, 3, 'H');
    EXPECT_TRUE(screen.cellKeepsGlyph(5, 3));
    // Clearing one pixel of the glyph is enough to break it.
    for (int y = 0; y < cellSize; ++y) {
        for (int x = 0; x < cellSize; ++x) {
            if (!glyphPixel('H', x, y)) continue;
            GraphicsScreen broken = screen;
            broken.bitmap().set(32 + x, 16 + y, 0);
            EXPECT_FALSE(broken.cellKeepsGlyph(5, 3)) << x << ", " << y;
        }
    }
}

TEST(GraphicsScreen, OpeningClearsThePictureTheTextAndTheClipWindow) {
    GraphicsScreen screen;
    screen.open();
    screen.drawTextCell(1, 1, 'X');
    screen.drawTextCell(80, 25, 'Y');
    screen.setClipWindow({0, 0, 362, 124});
    screen.line(0, 0, 362, 124, 1);
    screen.close();
    EXPECT_FALSE(screen.shown());
    EXPECT_TRUE(screen.bitmap().lit(0, 0)); // closing keeps the last picture

    screen.open();
    EXPECT_TRUE(screen.shown());
    EXPECT_EQ(screen.bitmap(), Bitmap{});
    EXPECT_EQ(screen.clipWindow(), ClipWindow{});
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col) EXPECT_EQ(screen.textAt(col, row), 0);
    }
    // The clip window is the whole screen again.
    screen.line(0, 199, 639, 199, 1);
    EXPECT_TRUE(screen.bitmap().lit(639, 199));
}

TEST(GraphicsScreen, LinesUseCoordinatesRelativeToTheClipWindow) {
    GraphicsScreen screen;
    screen.open();
    screen.setClipWindow({100, 50, 200, 90});
    screen.line(0, 0, 10, 0, 1);
    screen.line(-5, 40, 300, 40, 1); // along the window's bottom row, cut at both sides
    EXPECT_TRUE(screen.bitmap().lit(100, 50));
    EXPECT_TRUE(screen.bitmap().lit(110, 50));
    EXPECT_FALSE(screen.bitmap().lit(0, 0));
    EXPECT_FALSE(screen.bitmap().lit(111, 50));
    EXPECT_TRUE(screen.bitmap().lit(100, 90));
    EXPECT_TRUE(screen.bitmap().lit(200, 90));
    EXPECT_FALSE(screen.bitmap().lit(99, 90));
    EXPECT_FALSE(screen.bitmap().lit(201, 90));
}

TEST(GraphicsScreen, ScrollingMovesPictureAndTextUpOneRow) {
    GraphicsScreen screen;
    screen.open();
    screen.drawTextCell(1, 1, 'a');
    screen.drawTextCell(4, 2, 'b');
    screen.drawTextCell(80, 25, 'c');
    screen.line(0, 199, 639, 120, 1);
    const GraphicsScreen before = screen;

    screen.scrollTextRows();
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            const bool expected = y + cellSize < bitmapHeight && before.bitmap().lit(x, y + cellSize);
            ASSERT_EQ(screen.bitmap().lit(x, y), expected) << "pixel (" << x << ", " << y << ")";
        }
    }
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col) {
            const std::uint8_t expected = row < textRows ? before.textAt(col, row + 1) : 0;
            EXPECT_EQ(screen.textAt(col, row), expected) << "column " << col << ", row " << row;
        }
    }
    EXPECT_TRUE(screen.cellShowsText(4, 1));
    EXPECT_FALSE(screen.cellShowsText(80, 25));
    EXPECT_EQ(screen.textAt(80, 24), 'c');
}

TEST(GraphicsScreen, TheCellsOfALineDrawnWithAPenKnowItsPenWhileItsPixelsStay) {
    GraphicsScreen screen;
    screen.open();
    screen.line(0, 20, 639, 20, 1); // a grid line: no pen
    screen.setPen(2);
    screen.line(0, 3, 23, 3, 1); // cells 1 to 3 of row 1
    screen.setPen(3);
    screen.line(20, 0, 20, 7, 1); // and into cell 3
    screen.setPen(0);
    EXPECT_EQ(screen.linePensAt(1, 1), 0b010);
    EXPECT_EQ(screen.linePensAt(3, 1), 0b110);
    EXPECT_EQ(screen.linePensAt(4, 1), 0);
    EXPECT_EQ(screen.linePensAt(5, 3), 0) << "the grid line has no pen";
    // Erased by a dark line, the line's cell has no pen left; written over with text neither.
    screen.line(0, 3, 7, 3, 0);
    EXPECT_EQ(screen.linePensAt(1, 1), 0);
    screen.drawTextCell(2, 1, 'A');
    EXPECT_EQ(screen.linePensAt(2, 1), 0);
    // Pens move with the rows when the screen scrolls, and a new screen has none.
    screen.setPen(1);
    screen.line(0, 12, 7, 12, 1);
    screen.scrollTextRows();
    EXPECT_EQ(screen.linePensAt(1, 1), 0b001);
    screen.open();
    screen.line(0, 3, 7, 3, 1);
    EXPECT_EQ(screen.linePensAt(1, 1), 0) << "open() starts again without a pen";
}

TEST(GraphicsScreen, ALineFarOffTheScreenWithAPenMarksOnlyTheCellsItLights) {
    GraphicsScreen screen;
    screen.open();
    screen.setPen(1);
    screen.line(-2000000000, 100, 2000000000, 100, 1);
    EXPECT_EQ(screen.linePensAt(1, 13), 0b001);
    EXPECT_EQ(screen.linePensAt(80, 13), 0b001);
    EXPECT_EQ(screen.linePensAt(40, 12), 0);
}

} // namespace
} // namespace barnvent
