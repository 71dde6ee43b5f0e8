#include "terminal/terminal_colours.h"

#include "console/pc_colours.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace barnvent {

namespace {

constexpr int paletteCubeStart = 16;
constexpr int paletteGreyStart = 232;
constexpr int paletteSize = 256;
constexpr std::array<int, 6> cubeLevels{0, 95, 135, 175, 215, 255};
constexpr int directColourCount = 1 << 24;

// The PC puts blue at 1 and red at 4, ANSI the other way round; cyan and brown (ANSI yellow)
// likewise swap places, and the same holds for the bright half.
constexpr std::array<int, 16> pcToAnsi{0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// In direct colour ncurses sends numbers below 8 as the terminal's own palette colours, which
// themes often redefine; black is sent as the nearest colour above that range instead.
constexpr std::uint32_t directBlack = 0x010101;

int channel(std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFFU);
}

int squaredDistance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift : {16, 8, 0}) {
        const int d = channel(a, shift) - channel(b, shift);
        sum += d * d;
    }
    return sum;
}

} // namespace

ColourDepth colourDepthFor(int colours, bool rgbFlag, std::string_view term) {
    const bool directName = term.size() >= 7 && term.substr(term.size() - 7) == "-direct";
    if (colours >= directColourCount || ((rgbFlag || directName) && colours > paletteSize)) {
        return ColourDepth::direct;
    }
    if (colours >= paletteSize) return ColourDepth::palette256;
    if (colours >= 16) return ColourDepth::sixteen;
    if (colours >= 8) return ColourDepth::eight;
    return ColourDepth::none;
}

std::uint32_t paletteEntryRgb(int entry) {
    if (entry >= paletteGreyStart)
        return 0x010101U * static_cast<std::uint32_t>(8 + 10 * (entry - paletteGreyStart));
    const int cube = entry - paletteCubeStart;
    const auto level = [](int index) {
        return static_cast<std::uint32_t>(cubeLevels[static_cast<std::size_t>(index)]);
    };
    return level(cube / 36) << 16 | level(cube / 6 % 6) << 8 | level(cube % 6);
}

int nearestPaletteEntry(std::uint32_t rgb) {
    int best = paletteCubeStart;
    int bestDistance = squaredDistance(rgb, paletteEntryRgb(best));
    for (int entry = paletteCubeStart + 1; entry < paletteSize; ++entry) {
        const int distance = squaredDistance(rgb, paletteEntryRgb(entry));
        if (distance < bestDistance) {
            best = entry;
            bestDistance = distance;
        }
    }
    return best;
}

TerminalColour terminalColour(int pcColour, ColourDepth depth) {
    const auto pc = static_cast<std::size_t>(pcColour & 15);
    switch (depth) {
    case ColourDepth::direct:
        return {static_cast<int>(pc == 0 ? directBlack : pcPalette[pc]), false};
    case ColourDepth::palette256: {
        // The search of the palette is done once for the 16 colours.
        static const std::array<int, 16> nearest = [] {
            std::array<int, 16> entries{};
            for (std::size_t colour = 0; colour < entries.size(); ++colour) {
                entries[colour] = nearestPaletteEntry(pcPalette[colour]);
            }
            return entries;
        }();
        return {nearest[pc], false};
    }
    case ColourDepth::sixteen:
        return {pcToAnsi[pc], false};
    case ColourDepth::eight:
        // The bright half is the dark colour in bold, as on the PC-like consoles of 8 colours.
        // Dark grey would be bold black, which many of them show as black on black: it becomes
        // the dark colour of light grey instead.
        if (pc == 8) return {pcToAnsi[7], false};
        return {pcToAnsi[pc % 8], pc >= 8};
    case ColourDepth::none:
        break;
    }
    return {0, pc >= 9};
}

} // namespace barnvent
