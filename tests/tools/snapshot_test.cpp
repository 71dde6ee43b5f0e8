#include "console/cp437.h"
#include "device/snapshot.h"
#include "pixels/braille.h"
#include "pixels/font8x8.h"
#include "tests/tools/utf8_lines.h"

#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace barnvent {
namespace {

bool glyphLit(std::uint8_t ch, int x, int y) {
    return ((glyphFor(ch)[static_cast<std::size_t>(y)] >> (7 - x)) & 1U) != 0;
}

// The lines of a snapshot; each must end with a line feed.
std::vector<std::u32string> snapshotLines(const std::string& text) {
    bool ended = false;
    std::vector<std::u32string> lines = utf8Lines(text, &ended);
    EXPECT_TRUE(ended) << "the last line ends with a line feed";
    return lines;
}

// The PC colours as the screen must show them, by colour number.
const char* const pcColourHex[16] = {"000000", "0000AA", "00AA00", "00AAAA", "AA0000", "AA00AA",
                                     "AA5500", "AAAAAA", "555555", "5555FF", "55FF55", "55FFFF",
                                     "FF5555", "FF55FF", "FFFF55", "FFFFFF"};

std::uint32_t hex(const char* text) {
    return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

TEST(RenderTextScreen, EveryCellShowsItsGlyphInItsTextColourOnItsBackground) {
    struct Case {
        int col;
        int row;
        std::uint8_t ch;
        std::uint8_t fg;
        std::uint8_t bg;
    };
    std::vector<Case> cases = {{1, 1, 201, 15, 5},  {80, 1, 187, 13, 1}, {1, 25, 'g', 14, 7},
                               {80, 25, 'W', 0, 7}, {55, 1, 'B', 7, 0},  {40, 13, ' ', 15, 6}};
    // Every text colour on every background, each in a cell of its own.
    for (std::uint8_t fg = 0; fg < 16; ++fg) {
        for (std::uint8_t bg = 0; bg < 8; ++bg) {
            cases.push_back({2 + fg * 4, 3 + bg, static_cast<std::uint8_t>('A' + bg), fg, bg});
        }
    }
    TextScreen screen;
    for (const Case& c : cases) screen.at(c.col, c.row) = Cell{c.ch, c.fg, c.bg};

    for (const int scale : {1, 2, 3}) {
        const RgbImage image = renderTextScreen(screen, scale);
        ASSERT_EQ(image.width, 640 * scale);
        ASSERT_EQ(image.height, 200 * scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "scale " << scale << ", cell (" << c.col << ", " << c.row << ")");
            for (int y = 0; y < 8 * scale; ++y) {
                for (int x = 0; x < 8 * scale; ++x) {
                    const std::uint32_t expected =
                        hex(glyphLit(c.ch, x / scale, y / scale) ? pcColourHex[c.fg] : pcColourHex[c.bg]);
                    ASSERT_EQ(image.at((c.col - 1) * 8 * scale + x, (c.row - 1) * 8 * scale + y), expected)
                        << "image pixel " << x << ", " << y << " of the cell";
                }
            }
        }
        // A cell left as the screen starts, a blank in light grey on black, is all black.
        for (int y = 0; y < 8 * scale; ++y) {
            for (int x = 0; x < 8 * scale; ++x)
                ASSERT_EQ(image.at(70 * 8 * scale + x, 20 * 8 * scale + y), 0U);
        }
    }
}

TEST(RenderTextScreen, AColourNumberPastFifteenStaysInsideThePalette) {
    TextScreen screen;
    screen.at(1, 1) = Cell{'H', 0x1E, 0xF1}; // yellow on blue, with stray high bits
    const RgbImage image = renderTextScreen(screen, 1);
    EXPECT_EQ(image.at(1, 0), hex("FFFF55")); // the left stroke of H
    EXPECT_EQ(image.at(0, 0), hex("0000AA"));
}

TEST(Snapshots, AScaleOutsideTheAcceptedRangeIsRefused) {
    const TextScreen text;
    GraphicsScreen graphics;
    graphics.open();
    for (const int scale : {0, -1, maxSnapshotScale + 1}) {
        EXPECT_THROW(renderTextScreen(text, scale), std::invalid_argument) << scale;
        EXPECT_THROW(renderGraphicsScreen(graphics, scale), std::invalid_argument) << scale;
        EXPECT_THROW(renderGraphicsBitmap(graphics, scale), std::invalid_argument) << scale;
    }
}

// A graphics screen with a little of everything: a frame of lines, a diagonal, text.
GraphicsScreen sampleGraph() {
    GraphicsScreen screen;
    screen.open();
    screen.setClipWindow(ClipWindow{0, 0, 362, 124});
    screen.line(42, 4, 362, 4, 1);
    screen.line(42, 124, 362, 124, 1);
    screen.line(42, 4, 42, 124, 1);
    screen.line(362, 4, 362, 124, 1);
    screen.line(-100, 300, 500, -40, 1);
    const std::string label = "BUILDING DATA";
    for (std::size_t i = 0; i < label.size(); ++i) {
        screen.drawTextCell(55 + static_cast<int>(i), 1, static_cast<std::uint8_t>(label[i]));
    }
    screen.drawTextCell(80, 25, 'Z');
    screen.bitmap().set(639, 0, 1);
    return screen;
}

TEST(RenderGraphicsScreen, EveryPixelOfTheBitmapIsWhiteWhenLitAndBlackWhenDark) {
    const GraphicsScreen screen = sampleGraph();
    for (const int scale : {1, 2}) {
        const RgbImage rgb = renderGraphicsScreen(screen, scale);
        const MonoImage mono = renderGraphicsBitmap(screen, scale);
        ASSERT_EQ(rgb.width, 640 * scale);
        ASSERT_EQ(rgb.height, 200 * scale);
        ASSERT_EQ(mono.width, rgb.width);
        ASSERT_EQ(mono.height, rgb.height);
        int litPixels = 0;
        for (int y = 0; y < rgb.height; ++y) {
            for (int x = 0; x < rgb.width; ++x) {
                const bool lit = screen.bitmap().lit(x / scale, y / scale);
                litPixels += lit ? 1 : 0;
                ASSERT_EQ(rgb.at(x, y), lit ? 0xFFFFFFU : 0U) << "scale " << scale << ", " << x << ", " << y;
                ASSERT_EQ(mono.pixels[static_cast<std::size_t>(y * mono.width + x)], lit ? 1 : 0)
                    << "scale " << scale << ", " << x << ", " << y;
            }
        }
        EXPECT_GT(litPixels, 1000 * scale * scale); // the picture is not empty
    }
}

TEST(TextSnapshot, TheTextScreenIsTwentyFiveLinesOfEightyCharacters) {
    TextScreen screen;
    screen.at(1, 1).ch = 201;  // ╔
    screen.at(80, 1).ch = 187; // ╗
    screen.at(1, 25).ch = 200; // ╚
    screen.at(80, 25).ch = 188;
    const std::string label = "UA = 1200";
    for (std::size_t i = 0; i < label.size(); ++i) {
        screen.at(23 + static_cast<int>(i), 8).ch = static_cast<std::uint8_t>(label[i]);
    }
    screen.at(5, 5).ch = 7; // a control byte shows as its PC glyph, never as itself

    const std::string snapshot = textSnapshot(screen);
    const std::vector<std::u32string> lines = snapshotLines(snapshot);
    ASSERT_EQ(lines.size(), 25U);
    for (const std::u32string& line : lines) EXPECT_EQ(line.size(), 80U);
    EXPECT_EQ(lines[0].front(), U'╔');
    EXPECT_EQ(lines[0].back(), U'╗');
    EXPECT_EQ(lines[24].front(), U'╚');
    EXPECT_EQ(lines[24].back(), U'╝');
    EXPECT_EQ(lines[7], std::u32string(22, U' ') + U"UA = 1200" + std::u32string(49, U' '));
    EXPECT_EQ(lines[4][4], U'•');
    for (const char c : snapshot) EXPECT_TRUE(static_cast<unsigned char>(c) >= ' ' || c == '\n');
}

TEST(TextSnapshot, TheGraphShowsItsTextWhereItsGlyphStandsAndBrailleElsewhere) {
    GraphicsScreen screen = sampleGraph();
    screen.setClipWindow(ClipWindow{});
    // A line drawn across a written character only adds pixels: the character still reads.
    screen.drawTextCell(30, 20, 'Q');
    screen.line(232, 152, 239, 152, 1);
    // A dark line through another clears pixels of its glyph: that cell shows its pixels.
    screen.drawTextCell(31, 20, 'Q');
    screen.line(240, 153, 247, 153, 0);
    // A written blank clears its cell and shows as a blank; a line across it later shows.
    screen.drawTextCell(10, 1, ' ');
    screen.drawTextCell(12, 22, ' ');
    screen.line(88, 172, 95, 172, 1);

    const std::vector<std::u32string> lines = snapshotLines(textSnapshot(screen));
    ASSERT_EQ(lines.size(), 25U);
    for (const std::u32string& line : lines) ASSERT_EQ(line.size(), 80U);
    EXPECT_EQ(lines[0].substr(54, 13), U"BUILDING DATA");
    EXPECT_EQ(lines[24][79], U'Z');
    EXPECT_EQ(lines[0][9], U' ');
    EXPECT_EQ(lines[19][29], U'Q');
    EXPECT_EQ(lines[19][30], brailleForCell(screen, 31, 20));
    EXPECT_EQ(lines[21][11], U'\u2800' + (0x04 | 0x20));
    // Every cell agrees with graphicsCellCharacter, and no cell is left out.
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const char32_t shown =
                lines[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col - 1)];
            ASSERT_EQ(shown, graphicsCellCharacter(screen, col, row)) << col << ", " << row;
            if (!screen.cellKeepsGlyph(col, row)) {
                const char32_t dots = brailleForCell(screen, col, row);
                ASSERT_EQ(shown, dots == blankBraille ? U' ' : dots) << col << ", " << row;
            }
        }
    }
    // The top edge of the plot runs through row 1 at pixel row 4 (the third row of dots).
    EXPECT_EQ(lines[0][20], U'\u2800' + (0x04 | 0x20));
    // A cell with neither text nor pixels is a plain blank, not the empty braille pattern.
    EXPECT_EQ(lines[22][70], U' ');
}

} // namespace
} // namespace barnvent
