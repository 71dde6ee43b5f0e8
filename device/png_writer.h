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

} // namespace barnvent
