#include "app/scripted_run.h"
#include "device/key_script.h"
#include "pixels/font8x8.h"
#include "pixels/small_font.h"
#include "terminal/terminal_cells.h"
#include "terminal/terminal_line_art.h"
#include "terminal/terminal_sixel.h"
#include "tests/terminal/sixel_decoder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace barnvent {
namespace {

GraphicsScreen defaultDairyGraph() {
    std::ifstream file(BARNVENT_DAIRY_KEYS);
    std::stringstream keys;
    keys << file.rdbuf();
    ScriptedRun run(parseKeyScript(keys.str()));
    std::optional<GraphicsScreen> graph;
    run.device().onPresent([&graph](const PresentedFrame& frame) {
        if (frame.isGraphics()) graph = frame.graphics();
    });
    run.run();
    if (!graph) throw std::runtime_error("the dairy run showed no graph");
    return *graph;
}

const GraphicsScreen& dairyGraph() {
    static const GraphicsScreen graph = defaultDairyGraph();
    return graph;
}

// Where a small glyph stands in a picture cell: its top-left pixel and its scale both ways.
struct Placement {
    int left = 0;
    int top = 0;
    int scaleX = 1;
    int scaleY = 1;
};

bool glyphPixel(const SmallGlyph& glyph, const Placement& at, int x, int y) {
    const int gx = (x - at.left) / at.scaleX;
    const int gy = (y - at.top) / at.scaleY;
    if (x < at.left || y < at.top || gx >= smallGlyphWidth || gy >= smallGlyphHeight) return false;
    return ((glyph[static_cast<std::size_t>(gy)] >> (smallGlyphWidth - 1 - gx)) & 1U) != 0;
}

// The picture's pixels of one text cell (col, row from 1).
struct PictureCell {
    const SixelPicture& picture;
    CellPixels cell;
    int col;
    int row;
    bool lit(int x, int y) const {
        return picture.at((col - 1) * cell.width + x, (row - 1) * cell.height + y) == 1;
    }
};

bool showsGlyph(const PictureCell& cell, const SmallGlyph& glyph, const Placement& at) {
    for (int y = 0; y < cell.cell.height; ++y) {
        for (int x = 0; x < cell.cell.width; ++x) {
            if (cell.lit(x, y) != glyphPixel(glyph, at, x, y)) return false;
        }
    }
    return true;
}

// The placement under which the cell shows exactly the glyph, found by trying them all.
std::optional<Placement> placementOf(const PictureCell& cell, const SmallGlyph& glyph) {
    for (int scaleX = 1; scaleX * smallGlyphWidth <= cell.cell.width; ++scaleX) {
        for (int scaleY = 1; scaleY * smallGlyphHeight <= cell.cell.height; ++scaleY) {
            for (int left = 0; left + scaleX * smallGlyphWidth <= cell.cell.width; ++left) {
                for (int top = 0; top + scaleY * smallGlyphHeight <= cell.cell.height; ++top) {
                    const Placement at{left, top, scaleX, scaleY};
                    if (showsGlyph(cell, glyph, at)) return at;
                }
            }
        }
    }
    return std::nullopt;
}

// The screen pixels [first, last) that picture pixel `index` of a cell `size` pixels across
// covers: one when the cell is at least 8 pixels, a block of them when it is smaller.
std::pair<int, int> sourceSpan(int index, int size) {
    const int first = index * cellSize / size;
    return {first, std::max((index + 1) * cellSize / size, first + 1)};
}

// Whether the screen pixel at (x, y) of the cell is one of its kept glyph's pixels.
bool keptGlyphPixel(const GraphicsScreen& screen, int col, int row, int x, int y) {
    if (!screen.cellKeepsGlyph(col, row)) return false;
    const Glyph& glyph = glyphFor(screen.textAt(col, row));
    return ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1U) != 0;
}

TEST(PictureInSmallCells, EveryCharacterOfTheGraphIsDrawnInTheSmallFontAndEveryLinePixelStays) {
    const GraphicsScreen& screen = dairyGraph();
    // The picture of rows 1 to 24 (a terminal of 25 rows) and of all 25, on cells whose rows are
    // no whole bands of six pixel rows: the last row as whole as the others.
    for (const auto& [cell, rows] :
         {std::pair{CellPixels{6, 13}, textRows - 1}, std::pair{CellPixels{6, 13}, textRows},
          std::pair{CellPixels{7, 16}, textRows - 1}, std::pair{CellPixels{7, 16}, textRows},
          std::pair{CellPixels{5, 10}, textRows}, std::pair{CellPixels{6, 8}, textRows - 1}}) {
        SCOPED_TRACE(::testing::Message() << cell.width << "x" << cell.height << ", " << rows << " rows");
        const SixelPicture picture =
            decodeSixel(encodeSixel(screen, sixelPictureLayout(cell, rows), SixelPixels::litOnly));
        ASSERT_EQ(picture.width, textColumns * cell.width);
        ASSERT_EQ(picture.height, rows * cell.height);

        // One placement for all characters, found on the first letter of the panel's title.
        ASSERT_EQ(screen.textAt(55, 1), 'B');
        ASSERT_TRUE(screen.cellShowsText(55, 1));
        const std::optional<Placement> at = placementOf({picture, cell, 55, 1}, *smallGlyphFor('B'));
        ASSERT_TRUE(at.has_value()) << "the B of BUILDING DATA is not a small glyph";

        int characters = 0;
        for (int row = 1; row <= rows; ++row) {
            for (int col = 1; col <= textColumns; ++col) {
                const PictureCell shown{picture, cell, col, row};
                const std::uint8_t ch = screen.textAt(col, row);
                const bool kept = screen.cellKeepsGlyph(col, row);
                if (kept) {
                    ++characters;
                    const SmallGlyph& glyph = *smallGlyphFor(ch);
                    if (screen.cellShowsText(col, row)) {
                        EXPECT_TRUE(showsGlyph(shown, glyph, *at))
                            << "'" << ch << "' at " << col << ", " << row;
                    }
                }
                // Each picture pixel: lit where the small glyph is, or where any screen pixel of
                // its block is lit, other than the kept glyph's own.
                for (int y = 0; y < cell.height; ++y) {
                    const auto [firstY, lastY] = sourceSpan(y, cell.height);
                    for (int x = 0; x < cell.width; ++x) {
                        const auto [firstX, lastX] = sourceSpan(x, cell.width);
                        bool line = false;
                        for (int sy = firstY; sy < lastY; ++sy) {
                            for (int sx = firstX; sx < lastX; ++sx) {
                                line = line || (screen.bitmap().lit((col - 1) * cellSize + sx,
                                                                    (row - 1) * cellSize + sy) &&
                                                !keptGlyphPixel(screen, col, row, sx, sy));
                            }
                        }
                        const bool glyph = kept && glyphPixel(*smallGlyphFor(ch), *at, x, y);
                        ASSERT_EQ(shown.lit(x, y), line || glyph)
                            << "cell " << col << ", " << row << " pixel " << x << ", " << y;
                    }
                }
            }
        }
        EXPECT_GT(characters, 500); // the panel, the labels, the question
    }
}

TEST(PictureInSmallCells, TheLabelALineRunsIntoKeepsItsLetterAndTheLine) {
    // "CO2:  1.16" stands where the CO2 line ends: its C keeps its glyph under the line.
    const GraphicsScreen& screen = dairyGraph();
    ASSERT_EQ(screen.textAt(35, 14), 'C');
    ASSERT_TRUE(screen.cellKeepsGlyph(35, 14));
    ASSERT_FALSE(screen.cellShowsText(35, 14));
    const CellPixels cell{6, 13};
    const SixelPicture picture =
        decodeSixel(encodeSixel(screen, sixelPictureLayout(cell, textRows - 1), SixelPixels::litOnly));
    const PictureCell shown{picture, cell, 35, 14};
    const std::optional<Placement> at = placementOf({picture, cell, 55, 1}, *smallGlyphFor('B'));
    ASSERT_TRUE(at.has_value());
    int glyphPixels = 0;
    int otherPixels = 0;
    for (int y = 0; y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x) {
            const bool glyph = glyphPixel(*smallGlyphFor('C'), *at, x, y);
            if (glyph) {
                EXPECT_TRUE(shown.lit(x, y)) << x << ", " << y;
            }
            glyphPixels += glyph ? 1 : 0;
            otherPixels += !glyph && shown.lit(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(glyphPixels, 8);
    EXPECT_GT(otherPixels, 0) << "the line is lost";
}

TEST(PictureInSmallCells, InCellsOfSevenRowsTheDescendersJoinTheBottomRow) {
    // xterm's tiny font has cells of 5x7: the frame's underscores and the descenders still show.
    const GraphicsScreen& screen = dairyGraph();
    const CellPixels cell{5, 7};
    const SixelPicture picture =
        decodeSixel(encodeSixel(screen, sixelPictureLayout(cell, textRows - 1), SixelPixels::litOnly));
    int underscores = 0;
    for (int row = 1; row < textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col) {
            if (screen.textAt(col, row) != '_' || !screen.cellShowsText(col, row)) continue;
            ++underscores;
            const PictureCell shown{picture, cell, col, row};
            for (int x = 0; x < cell.width; ++x)
                EXPECT_TRUE(shown.lit(x, cell.height - 1)) << col << ", " << row;
            for (int y = 0; y + 1 < cell.height; ++y) {
                for (int x = 0; x < cell.width; ++x) EXPECT_FALSE(shown.lit(x, y)) << col << ", " << row;
            }
        }
    }
    EXPECT_GT(underscores, 40);
}

// The screen pixel that picture pixel `index` of a cell `size` pixels across (8 or more) shows.
int nearestScreenPixel(int index, int size) {
    return index / size * cellSize + index % size * cellSize / size;
}

TEST(PictureInSmallCells, CellsOfEightPixelsOrMoreScaleTheGlyphsThemselves) {
    // Each text row, the last one too, fills its cells whole: at cell heights that are whole bands
    // of six pixel rows and at heights that are not (mlterm with Noto Sans Mono has 10x22).
    const GraphicsScreen& screen = dairyGraph();
    for (const auto& [cell, rows] :
         {std::pair{CellPixels{8, 16}, textRows - 1}, std::pair{CellPixels{8, 16}, textRows},
          std::pair{CellPixels{10, 22}, textRows}, std::pair{CellPixels{9, 17}, textRows},
          std::pair{CellPixels{12, 23}, textRows}, std::pair{CellPixels{10, 20}, textRows}}) {
        SCOPED_TRACE(::testing::Message() << cell.width << "x" << cell.height << ", " << rows << " rows");
        const SixelPicture picture =
            decodeSixel(encodeSixel(screen, sixelPictureLayout(cell, rows), SixelPixels::litOnly));
        ASSERT_EQ(picture.width, textColumns * cell.width);
        ASSERT_EQ(picture.height, rows * cell.height);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                ASSERT_EQ(picture.at(x, y) == 1, screen.bitmap().lit(nearestScreenPixel(x, cell.width),
                                                                     nearestScreenPixel(y, cell.height)))
                    << x << ", " << y;
            }
        }
    }
}

TEST(PictureOfTheGraph, ItsLastRowKeepsTheBoxsBottomLineAndTheMoistureAtEveryCellHeight) {
    // Row 25: the box's bottom line of underscores and "p) Moisture:" with the p's descender, both
    // in the cells' last pixel row, painted in every pixel over an earlier picture too. On cells
    // whose height is no whole number of bands the last band is a part of one.
    const GraphicsScreen& screen = dairyGraph();
    ASSERT_EQ(screen.textAt(3, textRows), '_');
    ASSERT_EQ(screen.textAt(48, textRows), '_');
    int moisture = 0;
    for (int col = 1; col + 1 <= textColumns; ++col) {
        if (screen.textAt(col, textRows) == 'p' && screen.textAt(col + 1, textRows) == ')') moisture = col;
    }
    ASSERT_NE(moisture, 0) << "no p) Moisture in row 25";
    for (const CellPixels cell : {CellPixels{10, 22}, CellPixels{8, 16}, CellPixels{9, 17}, CellPixels{8, 13},
                                  CellPixels{11, 19}, CellPixels{16, 32}}) {
        SCOPED_TRACE(::testing::Message() << cell.width << "x" << cell.height);
        const SixelPicture picture =
            decodeSixel(encodeSixel(screen, sixelPictureLayout(cell, textRows), SixelPixels::every));
        ASSERT_EQ(picture.height, textRows * cell.height);
        const int bottom = picture.height - 1;
        int lineLit = 0;
        for (int x = 2 * cell.width; x < 48 * cell.width; ++x) lineLit += picture.at(x, bottom) == 1 ? 1 : 0;
        // An underscore lights seven of its glyph's eight columns.
        EXPECT_GE(lineLit, 46 * cell.width * 7 / 8) << "the box's bottom line";
        // The p's stem is its glyph's column 1.
        const int stemX = (moisture - 1) * cell.width + (cell.width + cellSize - 1) / cellSize;
        EXPECT_EQ(picture.at(stemX, bottom), 1) << "the p's descender";
        for (int y = bottom + 1 - cell.height; y <= bottom; ++y) {
            for (int x = 0; x < picture.width; ++x)
                ASSERT_NE(picture.at(x, y), -1) << x << ", " << y << " unpainted";
        }
    }
}

bool boxDrawing(char32_t ch) {
    return ch >= U'\u2500' && ch <= U'\u257F';
}

TEST(LineArtOfTheDairyGraph, EachLineHasItsOwnCharacterApartFromTheGridAndTheOthers) {
    // The 7-bit form of the graph: the CO2, moisture and temperature lines (pens 1 to 3).
    const GraphicsScreen& screen = dairyGraph();
    const TerminalCells braille = cellsForPicture(screen, PictureMode::braille);
    const TerminalCells art = withLineArt(braille);
    const std::u32string lineCharacters = U"=~*";
    int ownCells[3] = {0, 0, 0};
    int gridCells = 0;
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col) {
            SCOPED_TRACE(::testing::Message() << "cell " << col << ", " << row);
            const char32_t ch = art.at(col, row).ch;
            const std::uint8_t pens = screen.linePensAt(col, row);
            const bool dots = braille.at(col, row).ch >= U'\u2800' && braille.at(col, row).ch <= U'\u28FF';
            if (!dots) continue;
            EXPECT_NE(ch, U'#') << "a blob";
            if (pens == 0) {
                // The grid, the frame and the axes: never a line's character.
                EXPECT_EQ(lineCharacters.find(ch), std::u32string::npos);
                EXPECT_NE(ch, U'X');
                gridCells += boxDrawing(ch) ? 1 : 0;
                continue;
            }
            // A line's cell: its own character, or X where two lines share the cell; never the
            // grid's box drawing, also where the line runs along a grid line.
            EXPECT_FALSE(boxDrawing(ch));
            for (int pen = 1; pen <= 3; ++pen) {
                if (pens == 1U << (pen - 1)) {
                    EXPECT_EQ(ch, lineCharacters[static_cast<std::size_t>(pen - 1)]);
                    ++ownCells[pen - 1];
                }
            }
            if ((pens & (pens - 1U)) != 0) {
                EXPECT_EQ(ch, U'X');
            }
        }
    }
    EXPECT_GT(gridCells, 200);
    for (int pen = 1; pen <= 3; ++pen) EXPECT_GE(ownCells[pen - 1], 8) << "pen " << pen;
    // The moisture line runs on from the right into the row of the 1.30 grid line (row 13) and
    // stays in sight there, not drawn as the grid is.
    int moistureOrShared = 0;
    for (int col = 6; col <= 45; ++col) {
        const char32_t ch = art.at(col, 13).ch;
        moistureOrShared += ch == U'~' || ch == U'X' ? 1 : 0;
    }
    EXPECT_GE(moistureOrShared, 10);
}

} // namespace
} // namespace barnvent
