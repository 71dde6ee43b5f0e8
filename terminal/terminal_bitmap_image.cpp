#include "terminal/terminal_bitmap_image.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace barnvent {

namespace {

// The source pixels [first, last) that image pixel `index` of `size` covers: one pixel when the
// image is at least as large as the source, a block of them when it is smaller.
struct SourceSpan {
    int first;
    int last;
};

SourceSpan sourceSpan(int index, int size, int sourceSize) {
    const int first = static_cast<int>(static_cast<long>(index) * sourceSize / size);
    const int last = static_cast<int>(static_cast<long>(index + 1) * sourceSize / size);
    return {first, std::max(last, first + 1)};
}

} // namespace

MonoImage scaleBitmap(const Bitmap& bitmap, int width, int height, int sourceRows) {
    MonoImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<SourceSpan> columnSpans;
    columnSpans.reserve(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) columnSpans.push_back(sourceSpan(x, width, bitmapWidth));
    for (int y = 0; y < height; ++y) {
        const SourceSpan rows = sourceSpan(y, height, sourceRows);
        for (int x = 0; x < width; ++x) {
            const SourceSpan& columns = columnSpans[static_cast<std::size_t>(x)];
            bool lit = false;
            for (int sy = rows.first; sy < rows.last && !lit; ++sy) {
                for (int sx = columns.first; sx < columns.last && !lit; ++sx) lit = bitmap.lit(sx, sy);
            }
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)] = lit ? 1 : 0;
        }
    }
    return image;
}

} // namespace barnvent
