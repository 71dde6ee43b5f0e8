#pragma once

#include <array>
#include <cstdint>

namespace barnvent {

// An 8x8 glyph: one byte per row, top row first, bit 7 the leftmost pixel.
using Glyph = std::array<std::uint8_t, 8>;

// Our own 8x8 glyphs for printable ASCII and the code page 437 box-drawing characters the
// screens use (186, 187, 188, 200, 201, 205). Any other character gives a blank glyph.
const Glyph& glyphFor(std::uint8_t cp437);

} // namespace barnvent
