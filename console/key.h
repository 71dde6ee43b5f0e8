#pragma once

#include <cstdint>

namespace barnvent {

// Keys without a character: the program's prompts never accept them, but line input uses some.
enum class SpecialKey {
    none,
    enter,
    backspace,
    escape,
    tab,
    up,
    down,
    left,
    right,
    home,
    end,
    pageUp,
    pageDown,
    insert,
    deleteKey,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,
    other,
};

// One key from the keyboard: a code page 437 character, a key without a character, or Break
// (Ctrl+C / Ctrl+Break), which ends the program.
struct Key {
    enum class Kind { character, special, breakKey };
    Kind kind = Kind::special;
    std::uint8_t ch = 0; // the character, for Kind::character
    SpecialKey special = SpecialKey::none;

    static Key character(std::uint8_t c) { return {Kind::character, c, SpecialKey::none}; }
    static Key of(SpecialKey s) { return {Kind::special, 0, s}; }
    static Key breakKey() { return {Kind::breakKey, 0, SpecialKey::none}; }
    bool operator==(const Key&) const = default;
};

} // namespace barnvent
