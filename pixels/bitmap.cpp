#include "pixels/bitmap.h"

#include <algorithm>
#include <cstring>

namespace barnvent {

namespace {
// The eight pixels, dark 0 or lit 1, that each row byte of a block stands for: worked out once, so
// that a block is eight copies of eight bytes.
using PixelRow = std::array<std::uint8_t, 8>;
constexpr std::array<PixelRow, 256> pixelRows = [] {
    std::array<PixelRow, 256> rows{};
    for (std::size_t bits = 0; bits < rows.size(); ++bits) {
        for (std::size_t x = 0; x < 8; ++x) rows[bits][x] = static_cast<std::uint8_t>((bits >> (7 - x)) & 1U);
    }
    return rows;
}();
} // namespace

void Bitmap::setBlock8x8(int left, int top, const std::array<std::uint8_t, 8>& rows) {
    std::uint8_t* at = pixels_.data() + static_cast<std::ptrdiff_t>(top) * bitmapWidth + left;
    for (const std::uint8_t bits : rows) {
        std::memcpy(at, pixelRows[bits].data(), 8);
        at += bitmapWidth;
    }
}

void Bitmap::clear() {
    pixels_.fill(0);
}

void Bitmap::scrollUp(int rows) {
    rows = std::clamp(rows, 0, bitmapHeight);
    const auto shift = static_cast<std::ptrdiff_t>(rows) * bitmapWidth;
    std::copy(pixels_.begin() + shift, pixels_.end(), pixels_.begin());
    std::fill(pixels_.end() - shift, pixels_.end(), std::uint8_t{0});
}

} // namespace barnvent
