// longest-runs FILE.png: prints how many pixel columns of a screenshot hold an unbroken vertical
// run of at least 100 lit pixels, then the longest horizontal run. A graph drawn as a picture
// has nine vertical grid lines that long; characters (braille dots, text) never light more than
// a cell's height in one unbroken column.
#include "tests/tools/png_reader.h"

#include <algorithm>
#include <cstdio>

namespace {

bool lit(std::uint32_t rgb) {
    const auto r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    return r + g + b > 3 * 100;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: longest-runs FILE.png\n");
        return 2;
    }
    const auto image = barnvent::readPng(argv[1]);
    if (!image) {
        std::fprintf(stderr, "longest-runs: cannot read %s\n", argv[1]);
        return 2;
    }
    constexpr int longRun = 100;
    int longColumns = 0;
    for (int x = 0; x < image->width; ++x) {
        int run = 0;
        int longest = 0;
        for (int y = 0; y < image->height; ++y) {
            run = lit(image->at(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= longRun) ++longColumns;
    }
    int horizontal = 0;
    for (int y = 0; y < image->height; ++y) {
        int run = 0;
        for (int x = 0; x < image->width; ++x) {
            run = lit(image->at(x, y)) ? run + 1 : 0;
            horizontal = std::max(horizontal, run);
        }
    }
    std::printf("%d %d\n", longColumns, horizontal);
    return 0;
}
