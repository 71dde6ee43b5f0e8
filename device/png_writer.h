#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace barnvent {

// An image of 8-bit RGB pixels, row by row from the top.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // width * height * 3

    void set(int x, int y, std::uint32_t colour);
    std::uint32_t at(int x, int y) const;
};

// A two-colour image, 0 dark and 1 lit, row by row from the top.
struct MonoImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height, each 0 or 1
};

// PNG files in memory: truecolour for RgbImage, a 1-bit greyscale image for MonoImage.
std::string encodePng(const RgbImage& image);
std::string encodePng(const MonoImage& image);

// How zlib packs a PNG's pixels: its level (1 fastest to 9 smallest), its strategy (zlib's
// numbers: 0 default, 1 filtered, 3 run lengths only), the sizes of its window and hash table
// (zlib's windowBits 9 to 15 and memLevel 1 to 9), and where maxChain is not 0 its search limits
// in place of the level's own (zlib's deflateTune; keep goodLength above the longest match, or
// at least maxChain 4, since a chain cut to a quarter must not reach 0).
struct PngCompression {
    int level = 6;
    int strategy = 0;
    int windowBits = 15;
    int memLevel = 8;
    int goodLength = 0;
    int maxLazy = 0;
    int niceLength = 0;
    int maxChain = 0;
};

// A 1-bit greyscale PNG (0 black, 1 white) of scanlines already made: for each of the `height`
// rows its filter type byte, then (width + 7) / 8 bytes of pixels, the leftmost in the top bit.
std::string encodeMonoPng(int width, int height, const std::string& scanlines,
                          const PngCompression& compression);

} // namespace barnvent
