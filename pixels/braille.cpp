#include "pixels/braille.h"

#include "pixels/bitmap.h"

#include <array>
#include <cstddef>

namespace barnvent {

namespace {

// The dot bit of each 4x2 pixel block, by row of dots (top first) and column of dots (left first).
constexpr std::array<std::array<char32_t, 2>, 4> dotBits{
    {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}}};

constexpr int blockWidth = cellSize / 2;  // pixel columns under one dot
constexpr int blockHeight = cellSize / 4; // pixel rows under one dot

} // namespace

char32_t brailleForCell(const GraphicsScreen& screen, int col, int row) {
    if (col < 1 || col > textColumns || row < 1 || row > textRows) return blankBraille;
    const Bitmap& bitmap = screen.bitmap();
    const int left = (col - 1) * cellSize;
    const int top = (row - 1) * cellSize;
    char32_t dots = 0;
    for (int y = 0; y < cellSize; ++y) {
        for (int x = 0; x < cellSize; ++x) {
            if (bitmap.lit(left + x, top + y)) {
                dots |= dotBits[static_cast<std::size_t>(y / blockHeight)]
                               [static_cast<std::size_t>(x / blockWidth)];
            }
        }
    }
    return blankBraille + dots;
}

} // namespace barnvent
