#include "pixels/graphics_screen.h"

#include "pixels/font8x8.h"
#include "pixels/line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace barnvent {

namespace {
bool inGrid(int col, int row) {
    return col >= 1 && col <= textColumns && row >= 1 && row <= textRows;
}
std::size_t cellIndex(int col, int row) {
    return static_cast<std::size_t>(row - 1) * textColumns + static_cast<std::size_t>(col - 1);
}
// Whether the glyph lights pixel (x, y) of its cell, both from 0 at the cell's top-left corner.
bool glyphLit(const Glyph& glyph, int x, int y) {
    return ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1U) != 0;
}
} // namespace

void GraphicsScreen::open() {
    bitmap_.clear();
    text_.fill(0);
    penPixels_.clear();
    cellPens_.fill(0);
    pen_ = 0;
    clip_ = ClipWindow{};
    shown_ = true;
}

void GraphicsScreen::close() {
    shown_ = false;
}

void GraphicsScreen::line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                          std::uint8_t colour) {
    drawLine(bitmap_, clip_, x1, y1, x2, y2, colour);
    if (pen_ == 0 && colour != 0) return;
    // Dark lines erase whatever line was there; a pen's lines mark the cells they pass.
    drawLine(penPixels_, clip_, x1, y1, x2, y2, pen_ == 0 ? 0 : colour);
    if (pen_ == 0 || colour == 0) return;
    const auto bit = static_cast<std::uint8_t>(1U << ((pen_ - 1U) & 7U));
    // The cells of the line's bounding box, inside the window, that hold its pixels. End points
    // may lie anywhere in 32 bits: the sums are taken in 64.
    const ClipWindow& w = clip_;
    const auto onScreen = [](std::int32_t v, int origin, int low, int high) {
        return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{v} + origin, low, high));
    };
    const int left = onScreen(std::min(x1, x2), w.x1, w.x1, w.x2);
    const int right = onScreen(std::max(x1, x2), w.x1, w.x1, w.x2);
    const int top = onScreen(std::min(y1, y2), w.y1, w.y1, w.y2);
    const int bottom = onScreen(std::max(y1, y2), w.y1, w.y1, w.y2);
    for (int row = top / cellSize; row <= bottom / cellSize && row < textRows; ++row) {
        for (int col = left / cellSize; col <= right / cellSize && col < textColumns; ++col) {
            if (penPixelsIn(col + 1, row + 1)) cellPens_[cellIndex(col + 1, row + 1)] |= bit;
        }
    }
}

bool GraphicsScreen::penPixelsIn(int col, int row) const {
    const int left = (col - 1) * cellSize;
    const int top = (row - 1) * cellSize;
    for (int y = 0; y < cellSize; ++y) {
        for (int x = 0; x < cellSize; ++x) {
            if (penPixels_.lit(left + x, top + y) && bitmap_.lit(left + x, top + y)) return true;
        }
    }
    return false;
}

std::uint8_t GraphicsScreen::linePensAt(int col, int row) const {
    if (!inGrid(col, row) || !penPixelsIn(col, row)) return 0;
    return cellPens_[cellIndex(col, row)];
}

static_assert(cellSize == 8, "a text cell is one 8x8 block of the bitmap");

void GraphicsScreen::drawTextCell(int col, int row, std::uint8_t cp437) {
    const auto ch = static_cast<char>(cp437);
    drawTextRow(col, row, std::string_view(&ch, 1));
}

void GraphicsScreen::drawTextRow(int col, int row, std::string_view text) {
    if (row < 1 || row > textRows) return;
    const int first = std::max(col, 1);
    const int last = std::min(col + static_cast<int>(text.size()) - 1, textColumns);
    for (int c = first; c <= last; ++c) {
        const auto cp437 = static_cast<std::uint8_t>(text[static_cast<std::size_t>(c - col)]);
        bitmap_.setBlock8x8((c - 1) * cellSize, (row - 1) * cellSize, glyphFor(cp437));
        text_[cellIndex(c, row)] = cp437;
        penPixels_.setBlock8x8((c - 1) * cellSize, (row - 1) * cellSize, {});
        cellPens_[cellIndex(c, row)] = 0;
    }
}

void GraphicsScreen::scrollTextRows() {
    bitmap_.scrollUp(cellSize);
    std::copy(text_.begin() + textColumns, text_.end(), text_.begin());
    std::fill(text_.end() - textColumns, text_.end(), std::uint8_t{0});
    penPixels_.scrollUp(cellSize);
    std::copy(cellPens_.begin() + textColumns, cellPens_.end(), cellPens_.begin());
    std::fill(cellPens_.end() - textColumns, cellPens_.end(), std::uint8_t{0});
}

std::uint8_t GraphicsScreen::textAt(int col, int row) const {
    return inGrid(col, row) ? text_[cellIndex(col, row)] : 0;
}

bool GraphicsScreen::cellShowsText(int col, int row) const {
    const std::uint8_t ch = textAt(col, row);
    if (ch == 0) return false;
    const Glyph& glyph = glyphFor(ch);
    const int left = (col - 1) * cellSize;
    const int top = (row - 1) * cellSize;
    for (int y = 0; y < cellSize; ++y) {
        for (int x = 0; x < cellSize; ++x) {
            if (bitmap_.lit(left + x, top + y) != glyphLit(glyph, x, y)) return false;
        }
    }
    return true;
}

bool GraphicsScreen::cellKeepsGlyph(int col, int row) const {
    const std::uint8_t ch = textAt(col, row);
    if (ch == 0) return false;
    const Glyph& glyph = glyphFor(ch);
    const int left = (col - 1) * cellSize;
    const int top = (row - 1) * cellSize;
    bool anyPixel = false;
    for (int y = 0; y < cellSize; ++y) {
        for (int x = 0; x < cellSize; ++x) {
            if (!glyphLit(glyph, x, y)) continue;
            if (!bitmap_.lit(left + x, top + y)) return false;
            anyPixel = true;
        }
    }
    return anyPixel;
}

} // namespace barnvent
