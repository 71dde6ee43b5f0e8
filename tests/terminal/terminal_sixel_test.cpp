#include "terminal/terminal_sixel.h"
#include "tests/terminal/sixel_decoder.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

GraphicsScreen withPixels(const std::vector<std::pair<int, int>>& lit) {
    GraphicsScreen screen;
    screen.open();
    for (const auto& [x, y] : lit) screen.bitmap().set(x, y, 1);
    return screen;
}

// Whether picture pixel (x, y) is lit where the cells are 8 pixels wide or more: its text cell's
// pixel by nearest neighbour, the last text row stretched or squeezed into what is left of the
// picture's height; squeezed, a picture row is lit where any screen row under it is.
// The pixel a picture of each form shows for a lit or dark screen pixel: lit in white, dark in
// black or not painted at all (the black cells under it show).
int expectedPixel(bool lit, SixelPixels pixels) {
    if (lit) return 1;
    return pixels == SixelPixels::every ? 0 : -1;
}

constexpr SixelPixels bothForms[] = {SixelPixels::every, SixelPixels::litOnly};

const char* nameOf(SixelPixels pixels) {
    return pixels == SixelPixels::every ? "every pixel" : "lit pixels only";
}

bool nearestScreenPixel(const GraphicsScreen& screen, CellPixels cell, int rows, int height, int x, int y) {
    const int textRow = std::min(y / cell.height, rows - 1);
    const int top = textRow * cell.height;
    const int rowHeight = textRow == rows - 1 ? height - top : cell.height;
    const int sx = x / cell.width * cellSize + x % cell.width * cellSize / cell.width;
    const int first = (y - top) * cellSize / rowHeight;
    const int last = std::max((y - top + 1) * cellSize / rowHeight, first + 1);
    bool lit = false;
    for (int sy = first; sy < last; ++sy) lit = lit || screen.bitmap().lit(sx, textRow * cellSize + sy);
    return lit;
}

TEST(EncodeSixel, DecodesToTheScreenScaledByWholePixels) {
    GraphicsScreen blank = withPixels({});
    GraphicsScreen full = blank;
    GraphicsScreen checkerboard = blank;
    GraphicsScreen lines = blank;
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            full.bitmap().set(x, y, 1);
            checkerboard.bitmap().set(x, y, static_cast<std::uint8_t>((x + y) % 2));
        }
    }
    lines.line(0, 199, 639, 199, 1);                                     // bottom edge
    lines.line(0, 0, 0, 199, 1);                                         // left edge
    lines.line(639, 0, 639, 199, 1);                                     // right edge
    lines.line(100, 0, 300, 199, 1);                                     // a diagonal
    lines.bitmap().set(320, 5, 1);                                       // a lone pixel
    lines.drawTextCell(50, 3, 'm');                                      // text is pixels like any other here
    for (int x = 0; x < 320; ++x) lines.bitmap().set(x, 100 + x % 3, 1); // mostly lit bands
    const struct {
        const char* name;
        const GraphicsScreen* screen;
    } screens[] = {{"blank", &blank}, {"full", &full}, {"checkerboard", &checkerboard}, {"lines", &lines}};
    // Cells whose rows are and are not whole bands of six, as tall as wide, and twice as large.
    const CellPixels cells[] = {{8, 8}, {8, 16}, {10, 20}, {9, 19}, {16, 32}, {11, 13}, {10, 22}, {9, 17}};
    for (const auto& item : screens) {
        for (const CellPixels cell : cells) {
            for (const int rows : {textRows - 1, textRows}) {
                for (const SixelPixels form : bothForms) {
                    SCOPED_TRACE(::testing::Message()
                                 << item.name << " on " << cell.width << "x" << cell.height << ", " << rows
                                 << " rows, " << nameOf(form));
                    const PictureLayout layout = sixelPictureLayout(cell, rows);
                    const SixelPicture picture = decodeSixel(encodeSixel(*item.screen, layout, form));
                    // The picture fills its cells whole, also where their rows are no whole bands.
                    const PictureSize size{textColumns * cell.width, rows * cell.height};
                    ASSERT_EQ(picture.width, size.width);
                    ASSERT_EQ(picture.height, size.height);
                    int wrong = 0;
                    for (int y = 0; y < size.height; ++y) {
                        for (int x = 0; x < size.width; ++x) {
                            const bool lit = nearestScreenPixel(*item.screen, cell, rows, size.height, x, y);
                            if (picture.at(x, y) != expectedPixel(lit, form)) ++wrong;
                        }
                    }
                    EXPECT_EQ(wrong, 0) << "pixels unpainted or in the wrong colour";
                }
            }
        }
    }
}

TEST(EncodeSixel, WherePicturesFillTheirRowsEveryScreenPixelBecomesTheSameBlock) {
    // 24 rows of 16 pixels are 384, whole bands: the picture is the screen's top 192 rows scaled
    // by 2 both ways, as a scaling of the whole screen would make it.
    GraphicsScreen screen = withPixels({{5, 191}, {5, 192}, {321, 101}});
    screen.line(0, 0, 639, 191, 1);
    for (const SixelPixels form : bothForms) {
        SCOPED_TRACE(nameOf(form));
        const SixelPicture picture = decodeSixel(encodeSixel(screen, sixelPictureLayout({8, 16}, 24), form));
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(picture.height, 384);
        for (int y = 0; y < 384; ++y) {
            for (int x = 0; x < 640; ++x) {
                ASSERT_EQ(picture.at(x, y), expectedPixel(screen.bitmap().lit(x, y / 2), form))
                    << x << ", " << y;
            }
        }
    }
}

TEST(EncodeSixel, DefinesBlackAndWhiteAndEndsWithoutABandFeed) {
    for (const SixelPixels form : bothForms) {
        SCOPED_TRACE(nameOf(form));
        const std::string sixel = encodeSixel(withPixels({{1, 1}}), sixelPictureLayout({8, 8}, 25), form);
        const SixelPicture picture = decodeSixel(sixel);
        // Black only where the dark pixels are painted.
        EXPECT_EQ(picture.colours.count(0), form == SixelPixels::every ? 1U : 0U);
        if (form == SixelPixels::every) {
            EXPECT_EQ(picture.colours.at(0), (std::vector<int>{2, 0, 0, 0}));
        }
        EXPECT_EQ(picture.colours.at(1), (std::vector<int>{2, 100, 100, 100}));
        // P2 = 1: what is not painted stays as it was; a final '-' would move the cursor below.
        EXPECT_TRUE(sixel.starts_with("\x1bP0;1;0q"));
        EXPECT_NE(sixel[sixel.size() - 3], '-');
    }
}

TEST(EncodeSixel, ThePictureOfLitPixelsOnlyIsShorterAndPaintsNoDarkPixel) {
    // A graph-like screen: a frame, a grid line and a curve, mostly dark.
    GraphicsScreen screen = withPixels({});
    screen.line(0, 0, 639, 0, 1);
    screen.line(0, 0, 0, 191, 1);
    screen.line(0, 96, 639, 96, 1);
    screen.line(0, 191, 639, 20, 1);
    const PictureLayout layout = sixelPictureLayout({8, 16}, 24);
    const std::string every = encodeSixel(screen, layout, SixelPixels::every);
    const std::string litOnly = encodeSixel(screen, layout, SixelPixels::litOnly);
    EXPECT_LT(litOnly.size(), every.size());
    const SixelPicture picture = decodeSixel(litOnly);
    int painted = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            EXPECT_NE(picture.at(x, y), 0) << x << ", " << y;
            painted += picture.at(x, y) == 1 ? 1 : 0;
        }
    }
    EXPECT_GT(painted, 640 * 2);
}

TEST(EncodeSixel, WithEveryPixelABandIsOneRunOfItsCommonerColourAndTheOtherColoursPixels) {
    // A dark band is painted in one repeat: 64 of them fit in a few hundred bytes.
    const std::string blank =
        encodeSixel(withPixels({}), sixelPictureLayout({8, 16}, 24), SixelPixels::every);
    EXPECT_LT(blank.size(), 64U * 9U + 60U);
    EXPECT_NE(blank.find("-!640~-!640~"), std::string::npos);
    // A lit band likewise, its dark pixels painted over it.
    GraphicsScreen full = withPixels({});
    for (int y = 0; y < bitmapHeight; ++y) full.line(0, y, 639, y, 1);
    full.bitmap().set(5, 0, 0);
    const std::string lit = encodeSixel(full, sixelPictureLayout({8, 8}, 25), SixelPixels::every);
    EXPECT_LT(lit.size(), 34U * 9U + 80U);
    EXPECT_NE(lit.find("0;0;0#1!640~$#0!5?@-#1!640~-!640~"), std::string::npos);
}

TEST(SixelPictureSize, CoversTheRowsToTheirLastPixelRow) {
    // Rows of whole bands and rows that end in part of a band: mlterm with Noto Sans Mono (10x22),
    // DejaVu Sans Mono in xterm (8x17) and mlterm (8x16), xterm's default font (6x13).
    EXPECT_EQ(sixelPictureSize({10, 22}, 25), (PictureSize{800, 550}));
    EXPECT_EQ(sixelPictureSize({10, 22}, 24), (PictureSize{800, 528}));
    EXPECT_EQ(sixelPictureSize({8, 16}, 25), (PictureSize{640, 400}));
    EXPECT_EQ(sixelPictureSize({8, 16}, 24), (PictureSize{640, 384}));
    EXPECT_EQ(sixelPictureSize({9, 17}, 25), (PictureSize{720, 425}));
    EXPECT_EQ(sixelPictureSize({8, 17}, 25), (PictureSize{640, 425}));
    EXPECT_EQ(sixelPictureSize({10, 20}, 25), (PictureSize{800, 500}));
    EXPECT_EQ(sixelPictureSize({6, 13}, 25), (PictureSize{480, 325}));
    EXPECT_EQ(sixelPictureSize({6, 12}, 25), (PictureSize{480, 300}));
}

TEST(EncodeSixel, InCellsUnderEightPixelsNoOnePixelLineIsLost) {
    // Every single-pixel column and row of the screen still lights its picture pixels, whichever
    // they fall on: cells of xterm's default font, of other small fonts, and cells too small for
    // any font of ours.
    for (const CellPixels cell :
         {CellPixels{6, 13}, CellPixels{7, 16}, CellPixels{5, 10}, CellPixels{4, 6}}) {
        SCOPED_TRACE(::testing::Message() << cell.width << "x" << cell.height);
        const PictureLayout layout = sixelPictureLayout(cell, textRows - 1);
        for (int column = 0; column < bitmapWidth; ++column) {
            GraphicsScreen screen = withPixels({});
            screen.line(column, 0, column, 199, 1);
            const SixelPicture picture = decodeSixel(encodeSixel(screen, layout, SixelPixels::every));
            int litColumns = 0;
            for (int x = 0; x < picture.width; ++x) litColumns += picture.at(x, picture.height / 2);
            ASSERT_GE(litColumns, 1) << "screen column " << column;
            ASSERT_LE(litColumns, (cell.width + cellSize - 1) / cellSize) << "screen column " << column;
        }
        for (int row = 0; row < (textRows - 1) * cellSize; ++row) {
            GraphicsScreen screen = withPixels({});
            screen.line(0, row, 639, row, 1);
            const SixelPicture picture = decodeSixel(encodeSixel(screen, layout, SixelPixels::every));
            int litRows = 0;
            for (int y = 0; y < picture.height; ++y) {
                int lit = 0;
                for (int x = 0; x < picture.width; ++x) lit += picture.at(x, y);
                ASSERT_TRUE(lit == 0 || lit == picture.width)
                    << "screen row " << row << ", picture row " << y;
                litRows += lit == picture.width ? 1 : 0;
            }
            ASSERT_GE(litRows, 1) << "screen row " << row;
        }
    }
}

} // namespace
} // namespace barnvent
