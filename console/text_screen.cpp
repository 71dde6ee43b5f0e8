#include "console/text_screen.h"

#include "console/cp437.h"

#include <algorithm>
#include <cstddef>

namespace barnvent {

namespace {
std::size_t cellIndex(int col, int row) {
    col = std::clamp(col, 1, TextScreen::columns);
    row = std::clamp(row, 1, TextScreen::rows);
    return static_cast<std::size_t>(row - 1) * TextScreen::columns + static_cast<std::size_t>(col - 1);
}
} // namespace

Cell& TextScreen::at(int col, int row) {
    return cells_[cellIndex(col, row)];
}

const Cell& TextScreen::at(int col, int row) const {
    return cells_[cellIndex(col, row)];
}

std::string TextScreen::text(int col, int row, int count) const {
    std::string out;
    for (int c = col; c < col + count && c <= columns; ++c) out += utf8(cp437ToUnicode(at(c, row).ch));
    return out;
}

std::string TextScreen::rowText(int row) const {
    return text(1, row, columns);
}

std::string TextScreen::toString() const {
    std::string out;
    for (int row = 1; row <= rows; ++row) {
        out += rowText(row);
        if (row < rows) out += '\n';
    }
    return out;
}

} // namespace barnvent
