#include "terminal/terminal_sixel.h"

#include "pixels/graphics_screen.h"

#include <cstddef>

namespace barnvent {

namespace {

constexpr int bandHeight = 6;
constexpr char sixelBase = 0x3F;  // the sixel of no pixels; a pixel in band row r adds 1 << r
constexpr int shortestRepeat = 4; // below this, repeating the sixel is no shorter than "!n"

void appendRun(std::string& out, char sixel, int count) {
    if (count >= shortestRepeat) {
        out += '!';
        out += std::to_string(count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

// One colour's pass over a band: the sixels of the pixels of that colour, run-length coded.
// Trailing empty sixels are left out. Returns false when the pass paints nothing.
bool appendPass(std::string& out, const MonoImage& image, int top, std::uint8_t colour) {
    std::string pass;
    char run = 0;
    int count = 0;
    int pendingEmpty = 0;
    for (int x = 0; x < image.width; ++x) {
        int bits = 0;
        for (int r = 0; r < bandHeight && top + r < image.height; ++r) {
            const auto index = static_cast<std::size_t>((top + r) * image.width + x);
            if (image.pixels[index] == colour) bits |= 1 << r;
        }
        const char sixel = static_cast<char>(sixelBase + bits);
        if (count > 0 && sixel == run) {
            ++count;
            continue;
        }
        if (count > 0) {
            if (run == sixelBase) {
                pendingEmpty += count;
            } else {
                appendRun(pass, sixelBase, pendingEmpty);
                pendingEmpty = 0;
                appendRun(pass, run, count);
            }
        }
        run = sixel;
        count = 1;
    }
    if (count > 0 && run != sixelBase) {
        appendRun(pass, sixelBase, pendingEmpty);
        appendRun(pass, run, count);
    }
    if (pass.empty()) return false;
    out += '#';
    out += static_cast<char>('0' + colour);
    out += pass;
    return true;
}

} // namespace

PictureSize sixelPictureSize(CellPixels cell, int rows) {
    return {textColumns * cell.width, rows * cell.height / bandHeight * bandHeight};
}

std::string encodeSixel(const MonoImage& image) {
    // P2 = 1: pixels not painted keep what was there. Raster attributes: square pixels and the
    // size. Colour 0 black, colour 1 white like every other picture of the graph (RGB in percent).
    std::string out = "\x1bP0;1;0q\"1;1;" + std::to_string(image.width) + ';' + std::to_string(image.height) +
                      "#0;2;0;0;0#1;2;100;100;100";
    for (int top = 0; top < image.height; top += bandHeight) {
        if (top > 0) out += '-';
        const bool darkPainted = appendPass(out, image, top, 0);
        std::string lit;
        if (appendPass(lit, image, top, 1)) {
            if (darkPainted) out += '$';
            out += lit;
        }
    }
    out += "\x1b\\";
    return out;
}

} // namespace barnvent
