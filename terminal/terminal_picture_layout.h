#pragma once

#include "pixels/bitmap.h"
#include "pixels/graphics_screen.h"
#include "terminal/terminal_answers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace barnvent {

// The graphics screen packed eight pixels to a byte, the leftmost in the top bit, one byte per
// cell column and pixel row: what every picture of it is made from. Where the picture draws
// its own font, also the character of each cell that still shows every pixel of its glyph.
class PackedScreen {
public:
    PackedScreen(const GraphicsScreen& screen, bool withText);

    // The eight pixels of cell column `col` (from 0) in screen pixel row `y`.
    std::uint8_t byte(int col, int y) const {
        return bytes_[static_cast<std::size_t>(y) * textColumns + static_cast<std::size_t>(col)];
    }
    const std::uint8_t* row(int y) const { return &bytes_[static_cast<std::size_t>(y) * textColumns]; }
    // The character whose glyph the cell at (col, row), both from 0, keeps; 0 for none.
    std::uint8_t keptText(int col, int row) const {
        return keptText_[static_cast<std::size_t>(row) * textColumns + static_cast<std::size_t>(col)];
    }

private:
    std::array<std::uint8_t, std::size_t{textColumns} * bitmapHeight> bytes_{};
    std::array<std::uint8_t, std::size_t{textColumns} * textRows> keptText_{};
};

// How the screen's top text rows map onto a picture whose cells are the terminal's: worked out
// once per picture size, then used for every picture of that size.
//
// Each text cell becomes one cell of the picture. Where the picture's cells are at least 8x8
// pixels, every screen pixel becomes a block of whole picture pixels (nearest neighbour). In
// smaller cells a scaled 8x8 glyph would lose strokes, so a character that still shows all of
// its glyph is drawn with our small font, fitted to the cell, and only the other pixels are
// scaled: each picture pixel lit where any screen pixel of its block is, so that no one-pixel
// line is lost.
class PictureLayout {
public:
    // The picture of the top `rows` text rows on cells of cell.width x cell.height pixels, cut to
    // its first `height` pixel rows (at most rows x cell.height; the last text row gets what is
    // left). All sizes at least 1.
    PictureLayout(CellPixels cell, int rows, int height);

    int width() const { return width_; }
    int height() const { return static_cast<int>(rowSources_.size()); }
    int rowBytes() const { return (width_ + 7) / 8; }
    CellPixels cell() const { return cell_; }
    // Whether characters are drawn in the small font, so the packed screen needs its text.
    bool drawsSmallFont() const { return smallFont_; }

    // Writes picture row y (from 0) into `out`: rowBytes() bytes, eight pixels to a byte, the
    // leftmost in the top bit, the bits beyond the width dark.
    void packRow(const PackedScreen& screen, int y, std::uint8_t* out) const;

private:
    // What one picture row is made of: a text row (from 0), the screen pixel rows [first, last)
    // under it, and the small-font glyph rows it shows, one bit each (bit g for glyph row g).
    struct RowSource {
        int textRow = 0;
        int first = 0;
        int last = 0;
        std::uint8_t glyphRows = 0;
    };
    // A cell row of the picture: `bits` pixels written in chunks of up to 32.
    using CellBits = std::vector<std::uint32_t>;

    void appendCell(const std::uint32_t* chunks, std::uint64_t& pending, int& pendingBits,
                    std::uint8_t*& out) const;

    CellPixels cell_;
    int width_ = 0;
    bool smallFont_ = false;
    int chunksPerCell_ = 1;
    std::vector<RowSource> rowSources_;
    // The cell row of picture pixels for each pattern of 8 screen pixels.
    std::vector<std::uint32_t> scaled_;
    // The cell row of picture pixels for each row pattern of a small-font glyph.
    std::vector<std::uint32_t> smallGlyphRows_;
};

} // namespace barnvent
