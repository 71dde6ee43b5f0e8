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
// files barnvent-render writes are kept, so they are packed at 9: a screen of text comes out
// about half the size it has at libdeflate's default, still quickly enough for a run that writes
// every screen; the levels above 9 take many times longer again for little more
// (bench/png_levels measures each level).
constexpr int pngFileLevel = 9;

// PNG files in memory: truecolour for RgbImage, a 1-bit greyscale image for MonoImage.
std::string encodePng(const RgbImage& image, int level = pngFileLevel);
std::string encodePng(const MonoImage& image, int level = pngFileLevel);

// A 1-bit greyscale PNG (0 black, 1 white) of scanlines already made: for each of the `height`
// rows its filter type byte, then (width + 7) / 8 bytes of pixels, the leftmost in the top bit.
std::string encodeMonoPng(int width, int height, std::string_view scanlines, int level);

} // namespace barnvent
