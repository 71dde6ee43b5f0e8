#include "pixels/bitmap.h"

#include <algorithm>

namespace barnvent {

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
