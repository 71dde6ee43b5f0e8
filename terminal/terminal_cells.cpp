#include "terminal/terminal_cells.h"

#include "console/cp437.h"
#include "device/snapshot.h"
#include "pixels/bitmap.h"

#include <cstddef>

namespace barnvent {

namespace {

constexpr int cellPixels = cellSize * cellSize;
// The graph's lit pixels are white on the PC, as in the pictures: bright white, not the light
// grey of ordinary text.
constexpr std::uint8_t graphWhite = 15;

std::size_t cellIndex(int col, int row) {
    return static_cast<std::size_t>(row - 1) * textColumns + static_cast<std::size_t>(col - 1);
}

int litPixelsOfCell(const Bitmap& bitmap, int col, int row) {
    int lit = 0;
    for (int y = 0; y < cellSize; ++y) {
        for (int x = 0; x < cellSize; ++x) {
            if (bitmap.lit((col - 1) * cellSize + x, (row - 1) * cellSize + y)) ++lit;
        }
    }
    return lit;
}

} // namespace

TerminalCell& TerminalCells::at(int col, int row) {
    return cells_[cellIndex(col, row)];
}

const TerminalCell& TerminalCells::at(int col, int row) const {
    return cells_[cellIndex(col, row)];
}

TerminalCells cellsForText(const TextScreen& screen) {
    TerminalCells cells;
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col) {
            const Cell& cell = screen.at(col, row);
            cells.at(col, row) = {cp437ToUnicode(cell.ch), cell.fg, cell.bg};
        }
    }
    return cells;
}

char32_t shadeForLitPixels(int litPixels) {
    if (litPixels <= 0) return U' ';
    if (litPixels <= cellPixels / 4) return U'\u2591';
    if (litPixels <= cellPixels / 2) return U'\u2592';
    if (litPixels < cellPixels) return U'\u2593';
    return U'\u2588';
}

TerminalCells cellsForPicture(const GraphicsScreen& screen, PictureMode mode, int pictureRows) {
    const bool pixels = mode == PictureMode::kitty || mode == PictureMode::sixel;
    TerminalCells cells;
    for (int row = 1; row <= textRows; ++row) {
        // Rows below a picture are still the graphics screen: its characters as without a picture.
        const bool belowPicture = pixels && row > pictureRows;
        for (int col = 1; col <= textColumns; ++col) {
            char32_t ch = U' ';
            if (mode == PictureMode::braille || belowPicture) {
                ch = graphicsCellCharacter(screen, col, row);
            } else if (mode == PictureMode::shades) {
                ch = screen.cellKeepsGlyph(col, row)
                         ? cp437ToUnicode(screen.textAt(col, row))
                         : shadeForLitPixels(litPixelsOfCell(screen.bitmap(), col, row));
            }
            const bool dots = ch >= U'\u2800' && ch <= U'\u28FF';
            cells.at(col, row) = {ch, graphWhite, 0, dots ? screen.linePensAt(col, row) : std::uint8_t{0}};
        }
    }
    return cells;
}

} // namespace barnvent
