#include "pixels/bitmap.h"

#include <algorithm>

namespace barnvent {

namespace {
bool onScreen(int x, int y) {
    return x >= 0 && x < bitmapWidth && y >= 0 && y < bitmapHeight;
}
} // namespace

bool Bitmap::lit(int x, int y) const {
    return onScreen(x, y) && pixels_[static_cast<std::size_t>(y * bitmapWidth + x)] != 0;
}

void Bitmap::set(int x, int y, std::uint8_t colour) {
    if (onScreen(x, y)) pixels_[static_cast<std::size_t>(y * bitmapWidth + x)] = colour != 0 ? 1 : 0;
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
