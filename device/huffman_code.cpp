#include "device/huffman_code.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>

namespace barnvent {

namespace {

constexpr int longestLength = 15;

// The symbols to code, least frequent first (the lower symbol first among equals), each with its
// frequency above its 16 bits: those that occur, and at least two.
std::vector<std::uint64_t> symbolsByFrequency(std::span<const std::uint32_t> frequencies) {
    std::vector<std::uint64_t> symbols;
    symbols.reserve(frequencies.size() + 2);
    for (std::size_t s = 0; s < frequencies.size(); ++s) {
        if (frequencies[s] != 0) symbols.push_back((std::uint64_t{frequencies[s]} << 16U) | s);
    }
    for (std::uint64_t s = 0; symbols.size() < 2 && s < 2; ++s) {
        if (s >= frequencies.size() || frequencies[s] == 0) symbols.push_back(s);
    }
    std::sort(symbols.begin(), symbols.end());
    return symbols;
}

// The depths of the leaves of a Huffman tree over the weights, which are in increasing order:
// two queues, the leaves and the merged nodes, each of which stays sorted as nodes are merged.
std::vector<int> huffmanDepths(const std::vector<std::uint64_t>& weights) {
    const std::size_t leaves = weights.size();
    std::vector<std::uint64_t> weight(weights);
    std::vector<std::size_t> parent(2 * leaves - 1, 0);
    weight.resize(2 * leaves - 1);
    std::size_t nextLeaf = 0;
    std::size_t nextMerged = leaves;
    const auto takeLightest = [&](std::size_t merged) {
        if (nextLeaf < leaves && (nextMerged >= merged || weight[nextLeaf] <= weight[nextMerged])) {
            return nextLeaf++;
        }
        return nextMerged++;
    };
    for (std::size_t node = leaves; node < 2 * leaves - 1; ++node) {
        const std::size_t first = takeLightest(node);
        const std::size_t second = takeLightest(node);
        weight[node] = weight[first] + weight[second];
        parent[first] = node;
        parent[second] = node;
    }
    // A node's parent comes after it, so depths fill in from the root down.
    std::vector<int> depth(2 * leaves - 1, 0);
    for (std::size_t node = 2 * leaves - 1; node-- > 0;) {
        if (node != 2 * leaves - 2) depth[node] = depth[parent[node]] + 1;
    }
    depth.resize(leaves);
    return depth;
}

// How many codes of each length: the tree's depths with the longer ones cut to maxLength, then
// codes moved until the Kraft sum is 1 again. Too long a code is fixed by lengthening the longest
// code below the limit, which costs least; a code left incomplete by that is filled by
// shortening the longest code.
std::array<int, longestLength + 1> lengthCounts(const std::vector<int>& depths, int maxLength) {
    std::array<int, longestLength + 1> count{};
    for (const int depth : depths) ++count[static_cast<std::size_t>(std::min(depth, maxLength))];
    const auto at = [&](int length) -> int& { return count[static_cast<std::size_t>(length)]; };
    const std::uint64_t full = std::uint64_t{1} << maxLength;
    std::uint64_t kraft = 0; // in units of 2^-maxLength
    for (int length = 1; length <= maxLength; ++length) {
        kraft += static_cast<std::uint64_t>(at(length)) << (maxLength - length);
    }
    while (kraft > full) {
        int length = maxLength - 1;
        while (at(length) == 0) --length;
        --at(length);
        ++at(length + 1);
        kraft -= std::uint64_t{1} << (maxLength - length - 1);
    }
    while (kraft < full) {
        // The longest code's share divides what is missing, so shortening it never overfills.
        int length = maxLength;
        while (at(length) == 0) --length;
        --at(length);
        ++at(length - 1);
        kraft += std::uint64_t{1} << (maxLength - length);
    }
    return count;
}

} // namespace

std::vector<std::uint8_t> limitedCodeLengths(std::span<const std::uint32_t> frequencies, int maxLength) {
    const std::vector<std::uint64_t> symbols = symbolsByFrequency(frequencies);
    if (maxLength < 1 || maxLength > longestLength || symbols.size() > (std::size_t{1} << maxLength)) {
        throw std::invalid_argument("too many symbols for the longest code");
    }
    std::vector<std::uint64_t> weights;
    weights.reserve(symbols.size());
    for (const std::uint64_t symbol : symbols) weights.push_back(symbol >> 16U);
    const auto count = lengthCounts(huffmanDepths(weights), maxLength);

    // The most frequent symbols take the shortest codes.
    std::vector<std::uint8_t> lengths(std::max(frequencies.size(), std::size_t{2}), 0);
    std::size_t next = symbols.size();
    for (int length = 1; length <= maxLength; ++length) {
        for (int i = 0; i < count[static_cast<std::size_t>(length)]; ++i) {
            lengths[symbols[--next] & 0xFFFFU] = static_cast<std::uint8_t>(length);
        }
    }
    return lengths;
}

std::vector<std::uint16_t> canonicalCodes(std::span<const std::uint8_t> lengths) {
    std::array<std::uint32_t, longestLength + 1> count{};
    for (const std::uint8_t length : lengths) ++count[length];
    count[0] = 0;
    // The first code of each length: the codes of each length follow those one bit shorter.
    std::array<std::uint32_t, longestLength + 1> next{};
    for (std::size_t length = 1; length <= longestLength; ++length) {
        next[length] = (next[length - 1] + count[length - 1]) << 1U;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const unsigned length = lengths[s];
        if (length == 0) continue;
        std::uint32_t value = next[length]++;
        std::uint32_t reversed = 0;
        for (unsigned bit = 0; bit < length; ++bit) {
            reversed = (reversed << 1U) | (value & 1U);
            value >>= 1U;
        }
        codes[s] = static_cast<std::uint16_t>(reversed);
    }
    return codes;
}

} // namespace barnvent
