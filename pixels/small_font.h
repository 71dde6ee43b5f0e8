#pragma once

#include <array>
#include <cstdint>

namespace barnvent {

// A glyph of the small font, for picture cells too small for the 8x8 glyphs: eight rows of five
// pixels, top row first, bit 4 the leftmost pixel. Capitals and digits stand in the top seven
// rows; the descenders of g, j, p, q and y, the comma and the underscore reach into the eighth.
constexpr int smallGlyphWidth = 5;
constexpr int smallGlyphHeight = 8;
using SmallGlyph = std::array<std::uint8_t, smallGlyphHeight>;

// The small glyph of a printable ASCII character; nullptr for any other character.
const SmallGlyph* smallGlyphFor(std::uint8_t cp437);

} // namespace barnvent
