#pragma once

#include <cstdint>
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

} // namespace barnvent
