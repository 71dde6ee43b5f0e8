#include "console/pc_colours.h"
#include "terminal/terminal_colours.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

TEST(ColourDepthFor, ReadsTheTerminalDescription) {
    struct Case {
        int colours;
        bool rgb;
        const char* term;
        ColourDepth depth;
    };
    const Case cases[] = {
        {1 << 24, false, "xterm-direct", ColourDepth::direct},
        {1 << 24, true, "xterm", ColourDepth::direct},
        {0x10000, true, "foot-direct", ColourDepth::direct},
        {0x10000, false, "xterm-direct2", ColourDepth::palette256},
        {256, true, "xterm-256color", ColourDepth::palette256},
        {256, false, "konsole-direct", ColourDepth::palette256},
        {256, false, "tmux-256color", ColourDepth::palette256},
        {88, false, "xterm-88color", ColourDepth::sixteen},
        {16, false, "xterm-16color", ColourDepth::sixteen},
        {8, false, "linux", ColourDepth::eight},
        {8, false, "screen", ColourDepth::eight},
        {0, false, "vt100", ColourDepth::none},
        {-1, false, "dumb", ColourDepth::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        EXPECT_EQ(colourDepthFor(c.colours, c.rgb, c.term), c.depth);
    }
}

TEST(TerminalColour, DirectColourIsThePcPaletteExactly) {
    for (int pc = 1; pc < 16; ++pc) {
        EXPECT_EQ(terminalColour(pc, ColourDepth::direct).number,
                  static_cast<int>(pcPalette[static_cast<std::size_t>(pc)]))
            << pc;
    }
    // Numbers below 8 are the terminal's own palette in direct colour: black stays just above.
    const int black = terminalColour(0, ColourDepth::direct).number;
    EXPECT_GE(black, 8);
    EXPECT_LE(black, 0x010101);
}

TEST(TerminalColour, In256ColoursEachPcColourTakesTheNearestPaletteEntry) {
    // Brown, light grey, dark grey and light blue are the colours a naive mapping gets wrong.
    const int expected[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    for (int pc = 0; pc < 16; ++pc) {
        SCOPED_TRACE(pc);
        const int entry = terminalColour(pc, ColourDepth::palette256).number;
        EXPECT_EQ(entry, expected[pc]);
        // No other entry of the cube or the grey ramp is nearer.
        const std::uint32_t rgb = pcPalette[static_cast<std::size_t>(pc)];
        const auto distance = [rgb](std::uint32_t other) {
            int sum = 0;
            for (int shift : {16, 8, 0}) {
                const int d =
                    static_cast<int>((rgb >> shift) & 0xFF) - static_cast<int>((other >> shift) & 0xFF);
                sum += d * d;
            }
            return sum;
        };
        for (int other = 16; other < 256; ++other) {
            EXPECT_LE(distance(paletteEntryRgb(entry)), distance(paletteEntryRgb(other))) << other;
        }
    }
}

TEST(PaletteEntryRgb, FollowsTheXtermCubeAndGreyRamp) {
    EXPECT_EQ(paletteEntryRgb(16), 0x000000U);
    EXPECT_EQ(paletteEntryRgb(21), 0x0000FFU);
    EXPECT_EQ(paletteEntryRgb(130), 0xAF5F00U);
    EXPECT_EQ(paletteEntryRgb(231), 0xFFFFFFU);
    EXPECT_EQ(paletteEntryRgb(232), 0x080808U);
    EXPECT_EQ(paletteEntryRgb(255), 0xEEEEEEU);
}

TEST(TerminalColour, SixteenAndEightColoursSwapThePcOrderIntoAnsi) {
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(terminalColour(pc, ColourDepth::sixteen), (TerminalColour{ansi[pc], false})) << pc;
    }
    for (int pc = 0; pc < 8; ++pc) {
        EXPECT_EQ(terminalColour(pc, ColourDepth::eight), (TerminalColour{ansi[pc], false})) << pc;
    }
    // The bright half is bold; dark grey is plain light grey, never bold black.
    for (int pc = 9; pc < 16; ++pc) {
        EXPECT_EQ(terminalColour(pc, ColourDepth::eight), (TerminalColour{ansi[pc - 8], true})) << pc;
    }
    EXPECT_EQ(terminalColour(8, ColourDepth::eight), (TerminalColour{7, false}));
}

} // namespace
} // namespace barnvent
