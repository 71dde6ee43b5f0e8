#pragma once

#include "device/rgb_image.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace barnvent {

// A two-colour image, 0 dark and 1 lit, row by row from the top.
struct MonoImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height, each 0 or 1
};

// How hard libdeflate works at packing a PNG's pixels: 1 is the quickest, 12 the smallest. The
// files barnvent-render writes are kept, but a run with --every may write thousands of them: at 7
// a screen of text comes out about a quarter smaller than at libdeflate's default for half as long
// again, where each level above 7 takes twice as long or more for less and less (bench/png_levels
// measures each level, bench/render_memory the long runs).
constexpr int pngFileLevel = 7;

// PNG files in memory: truecolour for RgbImage, a 1-bit greyscale image for MonoImage.
std::string encodePng(const RgbImage& image, int level = pngFileLevel);
std::string encodePng(const MonoImage& image, int level = pngFileLevel);

// A 1-bit greyscale PNG (0 black, 1 white) of scanlines already made: for each of the `height`
// rows its filter type byte, then (width + 7) / 8 bytes of pixels, the leftmost in the top bit.
std::string encodeMonoPng(int width, int height, std::string_view scanlines, int level);

} // namespace barnvent
