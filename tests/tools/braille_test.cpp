#include "pixels/braille.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

GraphicsScreen openScreen() {
    GraphicsScreen screen;
    screen.open();
    return screen;
}

TEST(BrailleForCell, EachPixelLightsTheDotOfItsFourByTwoBlock) {
    struct Case {
        int x; // pixel within the cell, from its top-left corner
        int y;
        char32_t dot;
    };
    // Left dot column: pixel columns 0-3, right: 4-7; dot rows: pixel rows 0-1, 2-3, 4-5, 6-7.
    const Case cases[] = {{0, 0, 0x01}, {3, 1, 0x01}, {1, 2, 0x02}, {2, 3, 0x02}, {0, 4, 0x04}, {3, 5, 0x04},
                          {0, 6, 0x40}, {3, 7, 0x40}, {4, 0, 0x08}, {7, 1, 0x08}, {5, 2, 0x10}, {6, 3, 0x10},
                          {4, 4, 0x20}, {7, 5, 0x20}, {4, 6, 0x80}, {7, 7, 0x80}};
    const int cells[][2] = {{1, 1}, {80, 25}, {37, 12}};
    for (const auto& cell : cells) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "cell (" << cell[0] << ", " << cell[1] << "), pixel (" << c.x
                                              << ", " << c.y << ")");
            GraphicsScreen screen = openScreen();
            screen.bitmap().set((cell[0] - 1) * 8 + c.x, (cell[1] - 1) * 8 + c.y, 1);
            EXPECT_EQ(brailleForCell(screen, cell[0], cell[1]), 0x2800 + c.dot);
        }
    }
}

TEST(BrailleForCell, DotsCombineAndOnlyTheCellsOwnPixelsCount) {
    GraphicsScreen screen = openScreen();
    EXPECT_EQ(brailleForCell(screen, 10, 10), U'\u2800');

    // A diagonal from the cell's top-left to its bottom-right corner.
    screen.line(72, 72, 79, 79, 1);
    EXPECT_EQ(brailleForCell(screen, 10, 10), U'\u2800' + (0x01 | 0x02 | 0x20 | 0x80));

    // Pixels in the eight neighbouring cells, right up to the edges, leave the cell unchanged.
    screen.line(71, 64, 71, 87, 1);
    screen.line(80, 64, 80, 87, 1);
    screen.line(64, 71, 87, 71, 1);
    screen.line(64, 80, 87, 80, 1);
    EXPECT_EQ(brailleForCell(screen, 10, 10), U'\u2800' + (0x01 | 0x02 | 0x20 | 0x80));

    for (int y = 72; y < 80; ++y) screen.line(72, y, 79, y, 1);
    EXPECT_EQ(brailleForCell(screen, 10, 10), U'\u28FF');
}

TEST(BrailleForCell, ACellOffTheScreenIsBlank) {
    GraphicsScreen screen = openScreen();
    for (int y = 0; y < bitmapHeight; ++y) screen.line(0, y, bitmapWidth - 1, y, 1);
    const int outside[][2] = {{0, 1}, {1, 0}, {81, 1}, {1, 26}, {-5, -5}};
    for (const auto& cell : outside) EXPECT_EQ(brailleForCell(screen, cell[0], cell[1]), U'\u2800');
    EXPECT_EQ(brailleForCell(screen, 80, 25), U'\u28FF');
}

} // namespace
} // namespace barnvent
