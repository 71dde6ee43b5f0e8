#pragma once

#include <cstdint>
#include <string>

namespace barnvent {

// The Unicode character that code page 437 shows for a byte (control codes as their PC glyphs).
char32_t cp437ToUnicode(std::uint8_t byte);
// The code page 437 byte that shows a Unicode character, or 0 when it has none.
std::uint8_t unicodeToCp437(char32_t ch);
// UTF-8 of one character.
std::string utf8(char32_t ch);

} // namespace barnvent
