#include "terminal/terminal_picture_layout.h"

#include "pixels/font8x8.h"
#include "pixels/small_font.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace barnvent {

namespace {

constexpr int chunkBits = 32;
constexpr int patterns = 256; // of 8 screen pixels
constexpr int smallFontChunks = 4;
// Cells wider than this are never too small for the 8x8 glyphs across.
constexpr int widestSmallFontCell = smallFontChunks * chunkBits;

// Eight pixels of one byte each (0 or 1) as one byte, the first pixel in the top bit.
std::uint8_t packEight(const std::uint8_t* pixels) {
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, pixels, sizeof eight);
        // Each pixel's byte moves its bit to the top byte, in reverse order; no two collide.
        return static_cast<std::uint8_t>((eight * 0x8040201008040201ULL) >> 56);
    } else {
        std::uint8_t bits = 0;
        for (int i = 0; i < cellSize; ++i) bits = static_cast<std::uint8_t>((bits << 1) | pixels[i]);
        return bits;
    }
}

bool keepsGlyph(const PackedScreen& screen, const Glyph& glyph, int col, int row) {
    bool anyPixel = false;
    for (int y = 0; y < cellSize; ++y) {
        const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
        if ((screen.byte(col, row * cellSize + y) & bits) != bits) return false;
        anyPixel = anyPixel || bits != 0;
    }
    return anyPixel;
}

// The screen pixels [first, last) that picture pixel `index` of `pictureLength` covers, out of
// `screenLength`: one pixel when the picture is the larger, a block of them when it is smaller.
struct Span {
    int first;
    int last;
};
Span sourceSpan(int index, int pictureLength, int screenLength) {
    const int first = static_cast<int>(static_cast<long>(index) * screenLength / pictureLength);
    const int last = static_cast<int>(static_cast<long>(index + 1) * screenLength / pictureLength);
    return {first, std::max(last, first + 1)};
}

int chunkWidth(int cellWidth, int chunk) {
    return std::min(chunkBits, cellWidth - chunk * chunkBits);
}

// Sets picture pixel x (from 0 at the cell's left) in a cell row of chunks.
void setPixel(std::uint32_t* chunks, int cellWidth, int x) {
    const int chunk = x / chunkBits;
    const int bit = chunkWidth(cellWidth, chunk) - 1 - x % chunkBits;
    chunks[chunk] |= std::uint32_t{1} << bit;
}

// The small-font glyph rows that row `y` of a picture cell `cellHeight` rows high shows, one
// bit each: the glyph as tall as whole multiples fit, centred; in a cell of seven rows the
// descender row joins the bottom row, so that an underscore or a descender is not lost.
std::uint8_t smallGlyphRowsAt(int y, int cellHeight) {
    if (cellHeight < smallGlyphHeight) {
        if (y == smallGlyphHeight - 2) return static_cast<std::uint8_t>(3U << y);
        return y < smallGlyphHeight - 2 ? static_cast<std::uint8_t>(1U << y) : std::uint8_t{0};
    }
    const int scale = cellHeight / smallGlyphHeight;
    const int offset = (cellHeight - smallGlyphHeight * scale) / 2;
    const int glyphRow = (y - offset) / scale;
    return y >= offset && glyphRow < smallGlyphHeight ? static_cast<std::uint8_t>(1U << glyphRow)
                                                      : std::uint8_t{0};
}

} // namespace

PackedScreen::PackedScreen(const GraphicsScreen& screen, bool withText) {
    const Bitmap& bitmap = screen.bitmap();
    for (int y = 0; y < bitmapHeight; ++y) {
        const std::uint8_t* pixels = bitmap.row(y);
        std::uint8_t* packed = &bytes_[static_cast<std::size_t>(y) * textColumns];
        for (std::size_t col = 0; col < textColumns; ++col) packed[col] = packEight(pixels + col * cellSize);
    }
    if (!withText) return;
    for (int row = 0; row < textRows; ++row) {
        for (int col = 0; col < textColumns; ++col) {
            const std::uint8_t ch = screen.textAt(col + 1, row + 1);
            if (ch == 0 || smallGlyphFor(ch) == nullptr) continue;
            if (keepsGlyph(*this, glyphFor(ch), col, row)) {
                keptText_[static_cast<std::size_t>(row) * textColumns + static_cast<std::size_t>(col)] = ch;
            }
        }
    }
}

PictureLayout::PictureLayout(CellPixels cell, int rows, int height)
    : cell_(cell), width_(textColumns * cell.width) {
    const int cellWidth = cell.width;
    // The small font needs five columns and seven rows (its descenders are cut in seven).
    smallFont_ = (cell.width < cellSize || cell.height < cellSize) && cell.width >= smallGlyphWidth &&
                 cell.width <= widestSmallFontCell && cell.height >= smallGlyphHeight - 1;
    chunksPerCell_ = (cellWidth + chunkBits - 1) / chunkBits;
    const auto chunks = static_cast<std::size_t>(chunksPerCell_);

    rowSources_.resize(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const int textRow = std::min(y / cell.height, rows - 1);
        const int top = textRow * cell.height;
        const int cellHeight = textRow == rows - 1 ? height - top : cell.height;
        const Span span = sourceSpan(y - top, cellHeight, cellSize);
        RowSource& source = rowSources_[static_cast<std::size_t>(y)];
        source = {textRow, textRow * cellSize + span.first, textRow * cellSize + span.last, 0};
        if (smallFont_) source.glyphRows = smallGlyphRowsAt(y - top, cellHeight);
    }

    scaled_.assign(patterns * chunks, 0);
    for (int x = 0; x < cellWidth; ++x) {
        const Span span = sourceSpan(x, cellWidth, cellSize);
        for (int pattern = 0; pattern < patterns; ++pattern) {
            bool lit = false;
            for (int sx = span.first; sx < span.last; ++sx) lit = lit || ((pattern >> (7 - sx)) & 1) != 0;
            if (lit) setPixel(&scaled_[static_cast<std::size_t>(pattern) * chunks], cellWidth, x);
        }
    }

    if (!smallFont_) return;
    constexpr int glyphPatterns = 1 << smallGlyphWidth;
    smallGlyphRows_.assign(glyphPatterns * chunks, 0);
    const int scale = std::max(1, cellWidth / (smallGlyphWidth + 1));
    const int offset = (cellWidth - smallGlyphWidth * scale) / 2;
    for (int pattern = 0; pattern < glyphPatterns; ++pattern) {
        for (int gx = 0; gx < smallGlyphWidth; ++gx) {
            if (((pattern >> (smallGlyphWidth - 1 - gx)) & 1) == 0) continue;
            for (int i = 0; i < scale; ++i) {
                setPixel(&smallGlyphRows_[static_cast<std::size_t>(pattern) * chunks], cellWidth,
                         offset + gx * scale + i);
            }
        }
    }
}

void PictureLayout::appendCell(const std::uint32_t* chunks, std::uint64_t& pending, int& pendingBits,
                               std::uint8_t*& out) const {
    for (int chunk = 0; chunk < chunksPerCell_; ++chunk) {
        const int bits = chunkWidth(cell_.width, chunk);
        pending = (pending << bits) | chunks[chunk];
        pendingBits += bits;
        while (pendingBits >= 8) {
            pendingBits -= 8;
            *out++ = static_cast<std::uint8_t>(pending >> pendingBits);
        }
    }
}

void PictureLayout::packRow(const PackedScreen& screen, int y, std::uint8_t* out) const {
    const RowSource& source = rowSources_[static_cast<std::size_t>(y)];
    if (cell_.width == cellSize && !smallFont_ && source.last == source.first + 1) {
        std::memcpy(out, screen.row(source.first), textColumns);
        return;
    }
    const auto chunks = static_cast<std::size_t>(chunksPerCell_);
    std::array<std::uint32_t, smallFontChunks> combined{};
    std::uint64_t pending = 0;
    int pendingBits = 0;
    for (int col = 0; col < textColumns; ++col) {
        const std::uint8_t kept = smallFont_ ? screen.keptText(col, source.textRow) : 0;
        const Glyph* glyph = kept != 0 ? &glyphFor(kept) : nullptr;
        std::uint8_t bits = 0;
        for (int sy = source.first; sy < source.last; ++sy) {
            const std::uint8_t byte = screen.byte(col, sy);
            // A kept character is drawn in the small font; only the pixels beside its glyph scale.
            bits |= glyph != nullptr
                        ? static_cast<std::uint8_t>(byte & ~(*glyph)[static_cast<std::size_t>(sy % cellSize)])
                        : byte;
        }
        const std::uint32_t* cellBits = &scaled_[bits * chunks];
        if (glyph != nullptr && source.glyphRows != 0) {
            const SmallGlyph& small = *smallGlyphFor(kept);
            std::uint8_t glyphBits = 0;
            for (std::size_t row = 0; row < small.size(); ++row) {
                if (((source.glyphRows >> row) & 1U) != 0)
                    glyphBits = static_cast<std::uint8_t>(glyphBits | small[row]);
            }
            const std::uint32_t* glyphRow = &smallGlyphRows_[glyphBits * chunks];
            for (std::size_t i = 0; i < chunks; ++i) combined[i] = cellBits[i] | glyphRow[i];
            cellBits = combined.data();
        }
        appendCell(cellBits, pending, pendingBits, out);
    }
    if (pendingBits > 0) *out = static_cast<std::uint8_t>(pending << (8 - pendingBits));
}

} // namespace barnvent
