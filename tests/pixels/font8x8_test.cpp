#include "pixels/font8x8.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace barnvent {
namespace {

constexpr std::uint8_t doubleVertical = 186;   // ║
constexpr std::uint8_t doubleDownLeft = 187;   // ╗
constexpr std::uint8_t doubleUpLeft = 188;     // ╝
constexpr std::uint8_t doubleUpRight = 200;    // ╚
constexpr std::uint8_t doubleDownRight = 201;  // ╔
constexpr std::uint8_t doubleHorizontal = 205; // ═
constexpr std::array<std::uint8_t, 6> boxCodes{doubleVertical, doubleDownLeft,  doubleUpLeft,
                                               doubleUpRight,  doubleDownRight, doubleHorizontal};

bool lit(const Glyph& glyph, int x, int y) {
    return ((glyph[std::size_t(y)] >> (7 - x)) & 1U) != 0;
}

// The pixels of one row, bit 7 the leftmost, and of one column, bit 7 the top.
std::uint8_t rowBits(const Glyph& glyph, int y) {
    return glyph[std::size_t(y)];
}
std::uint8_t columnBits(const Glyph& glyph, int x) {
    std::uint8_t bits = 0;
    for (int y = 0; y < 8; ++y) bits = std::uint8_t(bits << 1 | (lit(glyph, x, y) ? 1 : 0));
    return bits;
}

bool isBoxCode(int code) {
    for (const std::uint8_t box : boxCodes) {
        if (box == code) return true;
    }
    return false;
}

std::string picture(const Glyph& glyph) {
    std::string text;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) text += lit(glyph, x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

TEST(Font8x8, EveryPrintableCharacterButTheBlankLightsSomething) {
    EXPECT_EQ(glyphFor(' '), Glyph{});
    for (int code = 33; code <= 126; ++code) {
        EXPECT_NE(glyphFor(std::uint8_t(code)), Glyph{}) << "character " << char(code) << " is blank";
    }
    for (const std::uint8_t code : boxCodes) EXPECT_NE(glyphFor(code), Glyph{}) << "code " << int(code);
}

TEST(Font8x8, CodesWithoutAGlyphAreBlank) {
    for (int code = 0; code <= 255; ++code) {
        if ((code >= 32 && code <= 126) || isBoxCode(code)) continue;
        EXPECT_EQ(glyphFor(std::uint8_t(code)), Glyph{}) << "code " << code;
    }
}

TEST(Font8x8, NoTwoGlyphsAreAlike) {
    std::map<Glyph, int> seen;
    std::vector<int> codes;
    for (int code = 33; code <= 126; ++code) codes.push_back(code);
    codes.insert(codes.end(), boxCodes.begin(), boxCodes.end());
    for (const int code : codes) {
        const auto [where, fresh] = seen.emplace(glyphFor(std::uint8_t(code)), code);
        EXPECT_TRUE(fresh) << "codes " << where->second << " and " << code << " look the same:\n"
                           << picture(glyphFor(std::uint8_t(code)));
    }
}

// The right column keeps characters apart; the bottom row keeps lines of text apart, except where
// a descender reaches into it.
TEST(Font8x8, TextKeepsTheRightColumnAndTheBottomRowForSpacing) {
    constexpr std::string_view descending = "gjpqy,;_";
    for (int code = 33; code <= 126; ++code) {
        const Glyph& glyph = glyphFor(std::uint8_t(code));
        EXPECT_EQ(columnBits(glyph, 7), 0) << "character " << char(code) << ":\n" << picture(glyph);
        const bool descends = descending.find(char(code)) != std::string_view::npos;
        EXPECT_EQ(rowBits(glyph, 7) != 0, descends) << "character " << char(code) << ":\n" << picture(glyph);
    }
}

TEST(Font8x8, DoubleLinesAreTwoStraightLinesAcrossTheCell) {
    const Glyph& horizontal = glyphFor(doubleHorizontal);
    const Glyph& vertical = glyphFor(doubleVertical);
    int rows = 0;
    int columns = 0;
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(rowBits(horizontal, i) == 0 || rowBits(horizontal, i) == 0xFF) << picture(horizontal);
        EXPECT_TRUE(columnBits(vertical, i) == 0 || columnBits(vertical, i) == 0xFF) << picture(vertical);
        rows += rowBits(horizontal, i) != 0 ? 1 : 0;
        columns += columnBits(vertical, i) != 0 ? 1 : 0;
    }
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(columns, 2);
    // The two lines lie apart, so they read as a double line.
    EXPECT_EQ(std::bitset<8>(columnBits(horizontal, 0) & (columnBits(horizontal, 0) << 1)).count(), 0U);
    EXPECT_EQ(std::bitset<8>(rowBits(vertical, 0) & (rowBits(vertical, 0) << 1)).count(), 0U);
}

// Each box-drawing glyph meets the cell edge where its lines continue exactly where the double lines
// do (the same rows for the horizontal ones, the same columns for the vertical ones) and leaves the
// other edges dark, so that frames built from them have no gaps and no stubs.
TEST(Font8x8, BoxDrawingGlyphsJoinTheirNeighbours) {
    struct Joins {
        std::uint8_t code;
        bool left;
        bool right;
        bool up;
        bool down;
    };
    const Joins joins[] = {
        {doubleVertical, false, false, true, true},  {doubleHorizontal, true, true, false, false},
        {doubleDownRight, false, true, false, true}, {doubleDownLeft, true, false, false, true},
        {doubleUpRight, false, true, true, false},   {doubleUpLeft, true, false, true, false},
    };
    const std::uint8_t horizontalRows = columnBits(glyphFor(doubleHorizontal), 0);
    const std::uint8_t verticalColumns = rowBits(glyphFor(doubleVertical), 0);
    ASSERT_NE(horizontalRows, 0);
    ASSERT_NE(verticalColumns, 0);
    for (const Joins& j : joins) {
        const Glyph& glyph = glyphFor(j.code);
        SCOPED_TRACE(::testing::Message() << "code " << int(j.code) << ":\n" << picture(glyph));
        EXPECT_EQ(columnBits(glyph, 0), j.left ? horizontalRows : 0);
        EXPECT_EQ(columnBits(glyph, 7), j.right ? horizontalRows : 0);
        EXPECT_EQ(rowBits(glyph, 0), j.up ? verticalColumns : 0);
        EXPECT_EQ(rowBits(glyph, 7), j.down ? verticalColumns : 0);
    }
}

// Each box-drawing glyph is two unbroken lines that do not touch: two groups of lit pixels, each
// connected through its horizontal and vertical neighbours.
TEST(Font8x8, BoxDrawingGlyphsAreTwoUnbrokenLines) {
    for (const std::uint8_t code : boxCodes) {
        const Glyph& glyph = glyphFor(code);
        std::array<std::array<bool, 8>, 8> seen{};
        int groups = 0;
        for (int y0 = 0; y0 < 8; ++y0) {
            for (int x0 = 0; x0 < 8; ++x0) {
                if (!lit(glyph, x0, y0) || seen[std::size_t(y0)][std::size_t(x0)]) continue;
                ++groups;
                std::vector<std::pair<int, int>> pending{{x0, y0}};
                seen[std::size_t(y0)][std::size_t(x0)] = true;
                while (!pending.empty()) {
                    const auto [x, y] = pending.back();
                    pending.pop_back();
                    for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
                        if (nx < 0 || nx > 7 || ny < 0 || ny > 7 || !lit(glyph, nx, ny)) continue;
                        if (seen[std::size_t(ny)][std::size_t(nx)]) continue;
                        seen[std::size_t(ny)][std::size_t(nx)] = true;
                        pending.emplace_back(nx, ny);
                    }
                }
            }
        }
        EXPECT_EQ(groups, 2) << "code " << int(code) << ":\n" << picture(glyph);
    }
}

} // namespace
} // namespace barnvent
