#pragma once

#include <array>
#include <cstdint>

namespace barnvent {

// The 16 PC text colours by number; backgrounds take 0 to 7.
namespace pc {
constexpr int black = 0;
constexpr int blue = 1;
constexpr int green = 2;
constexpr int cyan = 3;
constexpr int red = 4;
constexpr int magenta = 5;
constexpr int brown = 6;
constexpr int lightGrey = 7;
constexpr int darkGrey = 8;
constexpr int lightBlue = 9;
constexpr int lightGreen = 10;
constexpr int lightCyan = 11;
constexpr int lightRed = 12;
constexpr int lightMagenta = 13;
constexpr int yellow = 14;
constexpr int white = 15;
} // namespace pc

// The 16 PC text colours as 0xRRGGBB, by colour number. Brown (6) is AA5500, not a dark yellow.
constexpr std::array<std::uint32_t, 16> pcPalette{0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                                  0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                                  0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// The colours of the two-colour graphics screen.
constexpr std::uint32_t graphicsDark = 0x000000;
constexpr std::uint32_t graphicsLit = 0xFFFFFF;

} // namespace barnvent
