#pragma once

#include <cstdint>
#include <string_view>

namespace barnvent {

// How many colours the terminal can show, from the best to none.
enum class ColourDepth { none, eight, sixteen, palette256, direct };

// A PC text colour as the terminal shows it: a colour number in the terminal's own scheme (0xRRGGBB
// for direct colour, an xterm palette index for 256 colours, an ANSI colour for 16 or 8) and, on
// terminals of 8 colours, whether it needs the bold attribute to come out bright.
struct TerminalColour {
    int number = 0;
    bool bold = false;
    bool operator==(const TerminalColour&) const = default;
};

// Picks the depth from what the terminal description says: the number of colours, whether it
// declares direct colour (the "RGB" flag), and its name (the *-direct descriptions).
ColourDepth colourDepthFor(int colours, bool rgbFlag, std::string_view term);

// The terminal colour for a PC colour 0 to 15 (out-of-range numbers are taken modulo 16).
TerminalColour terminalColour(int pcColour, ColourDepth depth);

// The entry of the xterm 256-colour palette nearest to an RGB colour, from its colour cube and
// grey ramp (16 to 255); the first 16 entries are left out because every theme redefines them.
int nearestPaletteEntry(std::uint32_t rgb);
// The RGB colour of an xterm palette entry 16 to 255.
std::uint32_t paletteEntryRgb(int entry);

} // namespace barnvent
