// shell-colours SHOT.png BACKGROUND FOREGROUND: checks a screenshot of a terminal window, taken
// after barnvent ended and the shell printed a line of text, for the terminal's own colours
// (RRGGBB each): the window is in the background colour, the text is drawn in the foreground
// colour, and no pixel has any other colour than those two or a blend of them (smoothed letter
// edges). Colours left set by the program would show as text or background of another colour.
// Prints the counts; exits 0 when the colours are the terminal's own, 1 when not, 2 on bad input.
#include "tests/tools/png_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

Rgb rgbOf(std::uint32_t colour) {
    return {static_cast<double>((colour >> 16) & 0xFFU), static_cast<double>((colour >> 8) & 0xFFU),
            static_cast<double>(colour & 0xFFU)};
}

double distance(Rgb a, Rgb b) {
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

// How far a colour lies from every blend of the two colours.
double distanceFromBlends(Rgb colour, Rgb from, Rgb to) {
    const Rgb span{to.r - from.r, to.g - from.g, to.b - from.b};
    const double length2 = span.r * span.r + span.g * span.g + span.b * span.b;
    const double along =
        ((colour.r - from.r) * span.r + (colour.g - from.g) * span.g + (colour.b - from.b) * span.b) /
        length2;
    const double t = std::clamp(along, 0.0, 1.0);
    return distance(colour, {from.r + t * span.r, from.g + t * span.g, from.b + t * span.b});
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: shell-colours SHOT.png BACKGROUND FOREGROUND (RRGGBB)\n");
        return 2;
    }
    const auto shot = barnvent::readPng(argv[1]);
    if (!shot) {
        std::fprintf(stderr, "shell-colours: cannot read %s\n", argv[1]);
        return 2;
    }
    const Rgb background = rgbOf(static_cast<std::uint32_t>(std::stoul(argv[2], nullptr, 16)));
    const Rgb foreground = rgbOf(static_cast<std::uint32_t>(std::stoul(argv[3], nullptr, 16)));

    constexpr double sameColour = 40;  // a screenshot's rounding and a font's smoothing
    constexpr double offTheBlend = 48; // farther than this from every blend: a colour of its own
    long inBackground = 0;
    long inForeground = 0;
    long otherColour = 0;
    for (int y = 0; y < shot->height; ++y) {
        for (int x = 0; x < shot->width; ++x) {
            const Rgb pixel = rgbOf(shot->at(x, y));
            if (distance(pixel, background) <= sameColour) {
                ++inBackground;
            } else if (distance(pixel, foreground) <= sameColour) {
                ++inForeground;
            } else if (distanceFromBlends(pixel, background, foreground) > offTheBlend) {
                ++otherColour;
            }
        }
    }
    const long all = static_cast<long>(shot->width) * shot->height;
    std::printf("background %ld, foreground %ld, other colours %ld of %ld pixels\n", inBackground,
                inForeground, otherColour, all);
    constexpr long leastText = 20; // a few letters in the foreground colour
    const bool ownColours = inBackground * 10 >= all * 9 && inForeground >= leastText && otherColour == 0;
    return ownColours ? 0 : 1;
}
