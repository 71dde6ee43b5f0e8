#include "terminal/terminal_line_art.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace barnvent {
namespace {

// The rows of a small scene from the top-left cell, and the same rows after.
std::vector<std::u32string> artOf(const std::vector<std::u32string>& rows) {
    TerminalCells cells;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t col = 0; col < rows[row].size(); ++col)
            cells.at(static_cast<int>(col) + 1, static_cast<int>(row) + 1).ch = rows[row][col];
    }
    const TerminalCells art = withLineArt(cells);
    std::vector<std::u32string> out;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        std::u32string line;
        for (std::size_t col = 0; col < rows[row].size(); ++col)
            line += art.at(static_cast<int>(col) + 1, static_cast<int>(row) + 1).ch;
        out.push_back(line);
    }
    return out;
}

TEST(LineArt, TheGraphsFrameAndGridBecomeBoxDrawing) {
    // As the graph's braille shows them: the frame with a grid line and a grid column, the axis
    // label "0" at the left of the frame.
    const std::vector<std::u32string> braille = {
        U"0\u2864\u2824\u2864\u2824\u2844", U" \u2847 \u2847 \u2847",
        U"0\u2867\u2824\u2867\u2824\u2847", U" \u2847 \u2847 \u2847",
        U" \u2827\u2824\u2827\u2824\u2807",
    };
    const std::vector<std::u32string> expected = {
        U"0\u250C\u2500\u252C\u2500\u2510", U" \u2502 \u2502 \u2502",
        U"0\u251C\u2500\u253C\u2500\u2524", U" \u2502 \u2502 \u2502",
        U" \u2514\u2500\u2534\u2500\u2518",
    };
    EXPECT_EQ(artOf(braille), expected);
}

TEST(LineArt, OtherDotsBecomeTheirNearestAsciiCharacter) {
    const struct {
        const char* what;
        std::u32string braille;
        std::u32string expected;
    } cases[] = {
        {"a line rising to the right", U"\u28E0\u281E", U"//"},
        {"a line falling to the right", U"\u2811\u2884", U"\\\\"},
        {"a steep line in one column", U"\u2838", U"|"},
        {"a dot at the top and one at the bottom", U"\u2801 \u2880", U"' ."},
        {"a flat line, low in the cell", U"\u28C0", U"\u2500"},
        {"dense dots", U"\u28FF", U"#"},
        {"no dots", U"\u2800", U" "},
        {"text stays text", U"CO2", U"CO2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(artOf({c.braille}).front(), c.expected);
    }
}

} // namespace
} // namespace barnvent
