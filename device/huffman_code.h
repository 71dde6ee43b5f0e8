#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace barnvent {

// The code lengths of a Huffman code for symbols of the given frequencies, none longer than
// `maxLength` bits, 0 for a symbol that does not occur. The code is always complete (its Kraft
// sum is exactly 1), as a DEFLATE decoder requires: where fewer than two symbols occur, symbols 0
// and 1 make up the missing ones. The symbols that occur must fit in the limit (at most
// 2^maxLength of them, maxLength from 1 to 15).
std::vector<std::uint8_t> limitedCodeLengths(std::span<const std::uint32_t> frequencies, int maxLength);

// The canonical codes of the given lengths, each with its bits reversed, so that it can be
// written from its lowest bit up as DEFLATE packs Huffman codes.
std::vector<std::uint16_t> canonicalCodes(std::span<const std::uint8_t> lengths);

} // namespace barnvent
