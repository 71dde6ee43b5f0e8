#include "device/terminal_bitmap_image.h"

#include <cstddef>

namespace barnvent {

MonoImage scaleBitmap(const Bitmap& bitmap, int width, int height, int sourceRows) {
    MonoImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const int sourceY = static_cast<int>(static_cast<long>(y) * sourceRows / height);
        for (int x = 0; x < width; ++x) {
            const int sourceX = static_cast<int>(static_cast<long>(x) * bitmapWidth / width);
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)] = bitmap.lit(sourceX, sourceY) ? 1 : 0;
        }
    }
    return image;
}

} // namespace barnvent
