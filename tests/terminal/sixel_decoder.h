#pragma once

#include <map>
#include <string_view>
#include <vector>

namespace barnvent {

// A Sixel image as a terminal would paint it: the colour register of each pixel, -1 where
// nothing was painted.
struct SixelPicture {
    int width = 0;
    int height = 0;
    std::vector<int> pixels;
    std::map<int, std::vector<int>> colours; // register -> {system, x, y, z}
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

// A small Sixel decoder: DCS P1;P2;P3 q, raster attributes, colour definitions and selection,
// repeats, carriage return ($), next band (-), sixel data, ST. A colour's definition does not
// select it, as in xterm. Throws std::runtime_error for anything else, for painting before a
// colour is selected, and for painting outside the declared size, so that an encoder cannot hide
// pixels there.
SixelPicture decodeSixel(std::string_view sixel);

} // namespace barnvent
