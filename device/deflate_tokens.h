#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace barnvent {

// One step of a DEFLATE stream before Huffman coding: a literal byte, or a copy of `length`
// bytes (3 to 258) from `distance` bytes back (1 to 32768).
struct DeflateToken {
    std::uint16_t length = 0; // 0 for a literal
    std::uint16_t value = 0;  // the literal byte, or the distance of a copy

    bool isLiteral() const { return length == 0; }
};

constexpr int shortestMatch = 3;
constexpr int longestMatch = 258;
constexpr std::size_t windowSize = 32768;
constexpr int endOfBlock = 256;
constexpr int literalLengthSymbols = 286;
constexpr int distanceSymbols = 30;

// A symbol of the literal/length or distance alphabet with the extra bits that follow it.
struct DeflateSymbol {
    std::uint16_t symbol = 0;
    std::uint8_t extraBits = 0;
    std::uint16_t extra = 0;
};

// The length symbol (257 to 285) of a copy's length and its extra bits, worked out.
constexpr DeflateSymbol computeLengthSymbol(int length) {
    if (length <= 10) return {static_cast<std::uint16_t>(254 + length), 0, 0};
    if (length == longestMatch) return {285, 0, 0};
    // From 11 up each power of two is four symbols, told apart by the two bits below the top one.
    const auto over = static_cast<unsigned>(length - 3);
    const int top = static_cast<int>(std::bit_width(over)) - 1;
    const auto extraBits = static_cast<std::uint8_t>(top - 2);
    return {static_cast<std::uint16_t>(257 + 4 * (top - 1) + static_cast<int>((over >> extraBits) & 3U)),
            extraBits, static_cast<std::uint16_t>(over & ((1U << extraBits) - 1U))};
}

inline constexpr auto lengthSymbols = [] {
    std::array<DeflateSymbol, longestMatch + 1> symbols{};
    for (int length = shortestMatch; length <= longestMatch; ++length) {
        symbols[static_cast<std::size_t>(length)] = computeLengthSymbol(length);
    }
    return symbols;
}();

// The length symbol (257 to 285) of a copy's length (3 to 258) and its extra bits.
inline DeflateSymbol lengthSymbol(int length) {
    return lengthSymbols[static_cast<std::size_t>(length)];
}

// The distance symbol (0 to 29) of a copy's distance and its extra bits.
inline DeflateSymbol distanceSymbol(int distance) {
    const auto back = static_cast<unsigned>(distance - 1);
    if (back < 4) return {static_cast<std::uint16_t>(back), 0, 0};
    // Above 4 each power of two is two symbols, told apart by the bit below the top one.
    const int top = static_cast<int>(std::bit_width(back)) - 1;
    const auto extraBits = static_cast<std::uint8_t>(top - 1);
    return {static_cast<std::uint16_t>(2 * top + static_cast<int>((back >> extraBits) & 1U)), extraBits,
            static_cast<std::uint16_t>(back & ((1U << extraBits) - 1U))};
}

} // namespace barnvent
