#include "pixels/small_font.h"

#include <gtest/gtest.h>
#include <map>

namespace barnvent {
namespace {

TEST(SmallFont, EveryPrintableCharacterHasItsOwnGlyphInFiveColumns) {
    std::map<SmallGlyph, char> seen;
    for (int ch = ' '; ch <= '~'; ++ch) {
        const SmallGlyph* glyph = smallGlyphFor(static_cast<std::uint8_t>(ch));
        ASSERT_NE(glyph, nullptr) << static_cast<char>(ch);
        int lit = 0;
        for (const std::uint8_t row : *glyph) {
            EXPECT_LT(row, 1U << smallGlyphWidth) << static_cast<char>(ch);
            for (int bit = 0; bit < smallGlyphWidth; ++bit) lit += (row >> bit) & 1;
        }
        EXPECT_EQ(lit == 0, ch == ' ') << static_cast<char>(ch);
        // No two characters look alike: none can be taken for another.
        const auto [where, added] = seen.emplace(*glyph, static_cast<char>(ch));
        EXPECT_TRUE(added) << static_cast<char>(ch) << " looks like " << where->second;
    }
}

TEST(SmallFont, OnlyDescendersReachTheBottomRow) {
    for (int ch = ' '; ch <= '~'; ++ch) {
        const bool descends =
            std::string_view("gjpqy,;_").find(static_cast<char>(ch)) != std::string_view::npos;
        EXPECT_EQ((*smallGlyphFor(static_cast<std::uint8_t>(ch)))[smallGlyphHeight - 1] != 0, descends)
            << static_cast<char>(ch);
    }
}

TEST(SmallFont, CharactersOutsidePrintableAsciiHaveNone) {
    for (const int ch : {0, 7, 31, 127, 186, 205, 255})
        EXPECT_EQ(smallGlyphFor(static_cast<std::uint8_t>(ch)), nullptr) << ch;
}

} // namespace
} // namespace barnvent
