#include "terminal/terminal_sixel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <vector>

namespace barnvent {

namespace {

constexpr int bandHeight = 6;
constexpr char sixelBase = 0x3F;  // the sixel of no pixels; a pixel in band row r adds 1 << r
constexpr int shortestRepeat = 4; // below this, "!n" is no shorter than the sixels themselves
constexpr std::uint8_t dark = 0;
constexpr std::uint8_t lit = 1;
// No colour selected yet: a colour's definition does not select it in every terminal (xterm keeps
// its own colour register until a picture names one), so the first band always names its colour.
constexpr std::uint8_t noColour = 0xFF;

// For a byte of eight pixels (the first in the top bit), eight lanes of one byte each, lane i
// holding pixel i in its lowest bit: shifted by a band row and added up, the lanes are sixels.
constexpr std::array<std::uint64_t, 256> pixelLanes = [] {
    std::array<std::uint64_t, 256> lanes{};
    for (std::size_t bits = 0; bits < lanes.size(); ++bits) {
        for (int i = 0; i < 8; ++i) {
            if (((bits >> (7 - i)) & 1U) != 0) lanes[bits] |= std::uint64_t{1} << (8 * i);
        }
    }
    return lanes;
}();

void appendNumber(std::string& out, int number) {
    char digits[12];
    char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

void appendRun(std::string& out, char sixel, int count) {
    if (count >= shortestRepeat) {
        out += '!';
        appendNumber(out, count);
        out += sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

void selectColour(std::string& out, std::uint8_t& current, std::uint8_t colour) {
    if (current == colour) return;
    out += '#';
    out += static_cast<char>('0' + colour);
    current = colour;
}

// The pixels of one colour in a band, run-length coded; empty sixels at the end are left out.
// `flip` turns the band's lit sixels into its dark ones.
void appendPass(std::string& out, const std::uint8_t* sixels, int width, std::uint8_t flip) {
    int end = width;
    while (end > 0 && (sixels[end - 1] ^ flip) == 0) --end;
    for (int x = 0; x < end;) {
        const std::uint8_t value = sixels[x] ^ flip;
        int next = x + 1;
        while (next < end && (sixels[next] ^ flip) == value) ++next;
        appendRun(out, static_cast<char>(sixelBase + value), next - x);
        x = next;
    }
}

// The sixels of one band: six picture rows packed eight pixels a byte, rows beyond the band's
// height dark.
void bandSixels(const std::uint8_t* rows, int rowBytes, int bandRows, std::uint8_t* sixels) {
    const auto stride = static_cast<std::size_t>(rowBytes);
    for (std::size_t group = 0; group < stride; ++group) {
        std::uint64_t lanes = 0;
        for (int r = 0; r < bandRows; ++r)
            lanes |= pixelLanes[rows[static_cast<std::size_t>(r) * stride + group]] << r;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(sixels + group * 8, &lanes, sizeof lanes);
        } else {
            for (std::size_t i = 0; i < 8; ++i)
                sixels[group * 8 + i] = static_cast<std::uint8_t>(lanes >> (8 * i));
        }
    }
}

// One band painted as a solid run of `under`, then the other colour's pixels over it.
void appendBandOver(std::string& out, std::uint8_t& current, const std::uint8_t* sixels, int width,
                    std::uint8_t full, std::uint8_t under) {
    selectColour(out, current, under);
    appendRun(out, static_cast<char>(sixelBase + full), width);
    const std::size_t before = out.size();
    out += '$';
    selectColour(out, current, under == lit ? dark : lit);
    const std::size_t passStart = out.size();
    appendPass(out, sixels, width, under == lit ? full : 0);
    if (out.size() == passStart) {
        out.resize(before);
        current = under;
    }
}

// The lit pixels of each byte of eight, by table: std::popcount is a library call on processors
// not known to count bits themselves.
constexpr std::array<std::uint8_t, 256> litInByte = [] {
    std::array<std::uint8_t, 256> counts{};
    for (std::size_t bits = 0; bits < counts.size(); ++bits) {
        counts[bits] = static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(bits)));
    }
    return counts;
}();

int litPixels(const std::uint8_t* rows, int bytes) {
    int count = 0;
    for (int i = 0; i < bytes; ++i) count += litInByte[rows[i]];
    return count;
}

} // namespace

PictureSize sixelPictureSize(CellPixels cell, int rows) {
    return {textColumns * cell.width, rows * cell.height};
}

PictureLayout sixelPictureLayout(CellPixels cell, int rows) {
    return PictureLayout(cell, rows, sixelPictureSize(cell, rows).height);
}

std::string encodeSixel(const GraphicsScreen& screen, const PictureLayout& layout, SixelPixels pixels) {
    const PackedScreen packed(screen, layout.drawsSmallFont());
    const int width = layout.width();
    const int height = layout.height();
    const int rowBytes = layout.rowBytes();
    // P2 = 1: pixels not painted keep what was there. Raster attributes: square pixels and the
    // size. Colour 1 white like every other picture of the graph, colour 0 black where the dark
    // pixels are painted too (RGB in percent).
    std::string out = "\x1bP0;1;0q\"1;1;";
    appendNumber(out, width);
    out += ';';
    appendNumber(out, height);
    out += "#1;2;100;100;100";
    if (pixels == SixelPixels::every) out += "#0;2;0;0;0";
    std::uint8_t current = noColour;
    if (pixels == SixelPixels::litOnly) selectColour(out, current, lit);

    std::vector<std::uint8_t> rows(static_cast<std::size_t>(bandHeight * rowBytes));
    std::vector<std::uint8_t> sixels(static_cast<std::size_t>(rowBytes) * 8);
    for (int top = 0; top < height; top += bandHeight) {
        const int bandRows = std::min(bandHeight, height - top);
        for (int r = 0; r < bandRows; ++r)
            layout.packRow(packed, top + r,
                           &rows[static_cast<std::size_t>(r) * static_cast<std::size_t>(rowBytes)]);
        bandSixels(rows.data(), rowBytes, bandRows, sixels.data());
        const auto full = static_cast<std::uint8_t>((1U << bandRows) - 1);

        if (top > 0) out += '-';
        if (pixels == SixelPixels::litOnly) {
            appendPass(out, sixels.data(), width, 0);
            continue;
        }
        // The commoner colour goes down as one run over the whole band, then the other's pixels
        // over it (painting the other colour first never came out shorter on the graphs).
        const bool mostlyLit = 2 * litPixels(rows.data(), bandRows * rowBytes) > bandRows * width;
        appendBandOver(out, current, sixels.data(), width, full, mostlyLit ? lit : dark);
    }
    // Bands with nothing to paint at the bottom need no band feeds either.
    if (pixels == SixelPixels::litOnly) {
        while (out.back() == '-') out.pop_back();
    }
    out += "\x1b\\";
    return out;
}

} // namespace barnvent
