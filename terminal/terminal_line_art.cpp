#include "terminal/terminal_line_art.h"

#include "pixels/graphics_screen.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace barnvent {

namespace {

constexpr char32_t firstBraille = 0x2800;
constexpr char32_t lastBraille = 0x28FF;
constexpr int dotColumns = 2;
constexpr int dotRows = 4;
constexpr int denseDots = 7;

// The dots of a braille character by column and row (from the top); none for any other character.
struct Dots {
    bool dot[dotColumns][dotRows] = {};
    bool operator==(const Dots&) const = default;
};

Dots dotsOf(char32_t ch) {
    Dots dots{};
    if (ch < firstBraille || ch > lastBraille) return dots;
    const auto bits = static_cast<unsigned>(ch - firstBraille);
    constexpr unsigned bitOf[dotColumns][dotRows] = {{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}};
    for (int col = 0; col < dotColumns; ++col) {
        for (int row = 0; row < dotRows; ++row) dots.dot[col][row] = (bits & bitOf[col][row]) != 0;
    }
    return dots;
}

struct Arms {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
};

// The box-drawing character of lines that leave the cell to the given sides.
char32_t boxCharacter(const Arms& arms) {
    const int sides = (arms.up ? 1 : 0) | (arms.down ? 2 : 0) | (arms.left ? 4 : 0) | (arms.right ? 8 : 0);
    constexpr std::array<char32_t, 16> bySides = {
        U' ',      U'\u2502', U'\u2502', U'\u2502', U'\u2500', U'\u2518', U'\u2510', U'\u2524',
        U'\u2500', U'\u2514', U'\u250C', U'\u251C', U'\u2500', U'\u2534', U'\u252C', U'\u253C',
    };
    return bySides[static_cast<std::size_t>(sides)];
}

// The neighbours' dots, to tell which lines go on into them.
struct Around {
    Dots left;
    Dots right;
    Dots above;
    Dots below;
};

// The straight lines across and along the cell, as the sides they leave it by; false where they
// are not all of its dots. A line along the cell is a column of dots that reaches its top (or
// bottom) edge and goes on in the cell there, or the whole column; a line across it a row of both
// dots; a single dot beside a line along the cell is a line that starts there (a tick, a corner
// whose other side is text).
bool straightLines(const Dots& dots, const Around& around, Arms& arms) {
    Dots explained{};
    int along = -1;
    for (int col = 0; col < dotColumns; ++col) {
        const bool* d = dots.dot[col];
        const bool whole = d[0] && d[1] && d[2] && d[3];
        const bool up = d[0] && d[1] && (whole || around.above.dot[col][dotRows - 1]);
        const bool down = d[2] && d[3] && (whole || around.below.dot[col][0]);
        if (!up && !down) continue;
        // Two lines along one cell are no line but a dark cell.
        if (along >= 0) return false;
        arms.up = arms.up || up;
        arms.down = arms.down || down;
        for (int row = 0; row < dotRows; ++row) explained.dot[col][row] = d[row];
        along = col;
    }
    bool across = false;
    for (int row = 0; row < dotRows; ++row) {
        // A line that comes in from a side and meets the line along the cell (a corner), or
        // crosses the cell.
        const bool fromLeft = along >= 0 && dots.dot[0][row] && around.left.dot[1][row];
        const bool fromRight = along >= 0 && dots.dot[1][row] && around.right.dot[0][row];
        const bool both = dots.dot[0][row] && dots.dot[1][row];
        if (!fromLeft && !fromRight && !both) continue;
        arms.left = arms.left || fromLeft;
        arms.right = arms.right || fromRight;
        explained.dot[0][row] = explained.dot[0][row] || fromLeft || both;
        explained.dot[1][row] = explained.dot[1][row] || fromRight || both;
        across = across || both;
    }
    // A line across the cell between cells without lines (text on both sides) is one all the same;
    // beside a line along the cell it goes off to the other side.
    if (across && !arms.left && !arms.right) {
        if (along != 1) arms.right = true;
        if (along != 0) arms.left = true;
    }
    if (along >= 0) {
        const int other = 1 - along;
        int stubs = 0;
        for (int row = 0; row < dotRows; ++row)
            stubs += (dots.dot[other][row] && !explained.dot[other][row]) ? 1 : 0;
        if (stubs == 1) {
            for (int row = 0; row < dotRows; ++row) explained.dot[other][row] = dots.dot[other][row];
            (other == 0 ? arms.left : arms.right) = true;
        }
    }
    return explained == dots;
}

// The ASCII character nearest a cell of dots that are no straight lines.
char32_t nearestAscii(const Dots& dots) {
    int count = 0;
    double sumCol = 0;
    double sumRow = 0;
    int minRow = dotRows;
    int maxRow = -1;
    bool columnUsed[dotColumns] = {false, false};
    for (int col = 0; col < dotColumns; ++col) {
        for (int row = 0; row < dotRows; ++row) {
            if (!dots.dot[col][row]) continue;
            ++count;
            sumCol += col;
            sumRow += row;
            minRow = std::min(minRow, row);
            maxRow = std::max(maxRow, row);
            columnUsed[col] = true;
        }
    }
    if (count == 0) return U' ';
    if (count >= denseDots) return U'#';
    const double meanCol = sumCol / count;
    const double meanRow = sumRow / count;
    const bool high = meanRow < 1.5;
    if (!(columnUsed[0] && columnUsed[1])) {
        if (maxRow - minRow >= 2) return U'|';
        return high ? U'\'' : U'.';
    }
    // Which way the dots run: down to the right, or up to the right.
    double spread = 0;
    for (int col = 0; col < dotColumns; ++col) {
        for (int row = 0; row < dotRows; ++row) {
            if (dots.dot[col][row]) spread += (col - meanCol) * (row - meanRow);
        }
    }
    if (spread > 0) return U'\\';
    if (spread < 0) return U'/';
    return U'+';
}

} // namespace

char32_t lineArtFor(char32_t cell, char32_t left, char32_t right, char32_t above, char32_t below) {
    if (cell < firstBraille || cell > lastBraille) return cell;
    const Dots dots = dotsOf(cell);
    if (dots == Dots{}) return U' ';
    Arms arms;
    if (straightLines(dots, {dotsOf(left), dotsOf(right), dotsOf(above), dotsOf(below)}, arms)) {
        const char32_t box = boxCharacter(arms);
        if (box != U' ') return box;
    }
    return nearestAscii(dots);
}

// The character of the line (or lines) drawn in a cell.
char32_t lineCharacter(std::uint8_t pens) {
    static constexpr std::array<char32_t, 8> byPen = {U'=', U'~', U'*', U'o', U'%', U'&', U'@', U'$'};
    if ((pens & (pens - 1U)) != 0) return U'X';
    return byPen[static_cast<std::size_t>(std::countr_zero(pens))];
}

TerminalCells withLineArt(const TerminalCells& cells) {
    TerminalCells art = cells;
    const auto at = [&cells](int col, int row) {
        if (col < 1 || col > textColumns || row < 1 || row > textRows) return U' ';
        return cells.at(col, row).ch;
    };
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col) {
            const TerminalCell& cell = cells.at(col, row);
            if (cell.linePens != 0 && cell.ch >= firstBraille && cell.ch <= lastBraille) {
                art.at(col, row).ch = lineCharacter(cell.linePens);
                continue;
            }
            art.at(col, row).ch = lineArtFor(at(col, row), at(col - 1, row), at(col + 1, row),
                                             at(col, row - 1), at(col, row + 1));
        }
    }
    return art;
}

} // namespace barnvent
