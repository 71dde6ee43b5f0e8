#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace barnvent {

// One character cell of the 80x25 text screen: a code page 437 byte in a text and a background
// colour (PC colour numbers).
struct Cell {
    std::uint8_t ch = ' ';
    std::uint8_t fg = 7;
    std::uint8_t bg = 0;
    bool operator==(const Cell&) const = default;
};

// The 80x25 text screen, a plain value. Columns and rows count from 1.
class TextScreen {
public:
    static constexpr int columns = 80;
    static constexpr int rows = 25;

    Cell& at(int col, int row);
    const Cell& at(int col, int row) const;
    // The characters of one row as UTF-8, all 80 of them.
    std::string rowText(int row) const;
    // Characters from col, count of them, as UTF-8.
    std::string text(int col, int row, int count) const;
    // All 25 rows joined by line feeds.
    std::string toString() const;

    bool operator==(const TextScreen&) const = default;

private:
    std::array<Cell, std::size_t{columns} * rows> cells_{};
};

} // namespace barnvent
