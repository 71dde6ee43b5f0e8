#include "device/deflate_block.h"

#include "device/huffman_code.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace barnvent {

namespace {

constexpr int longestCode = 15;
constexpr int longestCodeLengthCode = 7;
constexpr int codeLengthSymbols = 19;
constexpr std::size_t longestStored = 65535;

// The block types, as a block's header numbers them.
constexpr std::uint32_t storedBlock = 0;
constexpr std::uint32_t fixedBlock = 1;
constexpr std::uint32_t dynamicBlock = 2;

// The order in which a block's header lists the code lengths of the code-length alphabet.
constexpr std::array<std::uint8_t, codeLengthSymbols> codeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                         11, 4,  12, 3, 13, 2, 14, 1, 15};
// The extra bits after code-length symbols 16 (repeat the last 3-6 times), 17 (3-10 zeros) and
// 18 (11-138 zeros).
constexpr std::array<int, 3> repeatExtraBits = {2, 3, 7};

constexpr int lengthExtraBits(std::size_t symbol) {
    if (symbol < 265 || symbol == 285) return 0;
    return static_cast<int>((symbol - 261) / 4);
}

constexpr int distanceExtraBits(std::size_t symbol) {
    return symbol < 4 ? 0 : static_cast<int>(symbol / 2 - 1);
}

// A prefix code: the length and the bit-reversed code of each symbol.
struct PrefixCode {
    std::vector<std::uint8_t> lengths;
    std::vector<std::uint16_t> codes;

    explicit PrefixCode(std::vector<std::uint8_t> codeLengths)
        : lengths(std::move(codeLengths)), codes(canonicalCodes(lengths)) {}

    void write(BitWriter& out, std::size_t symbol) const { out.put(codes[symbol], lengths[symbol]); }
};

struct SymbolCounts {
    std::array<std::uint32_t, literalLengthSymbols> literalLength{};
    std::array<std::uint32_t, distanceSymbols> distance{};
};

SymbolCounts countSymbols(std::span<const DeflateToken> tokens) {
    SymbolCounts counts;
    for (const DeflateToken& token : tokens) {
        if (token.isLiteral()) {
            ++counts.literalLength[token.value];
        } else {
            ++counts.literalLength[lengthSymbol(token.length).symbol];
            ++counts.distance[distanceSymbol(token.value).symbol];
        }
    }
    counts.literalLength[endOfBlock] = 1;
    return counts;
}

// The bits of the block's symbols and their extra bits with the given code lengths.
std::size_t symbolBits(const SymbolCounts& counts, std::span<const std::uint8_t> literalLengths,
                       std::span<const std::uint8_t> distanceLengths) {
    std::size_t bits = 0;
    for (std::size_t s = 0; s < counts.literalLength.size(); ++s) {
        bits += counts.literalLength[s] * (std::size_t{literalLengths[s]} +
                                           static_cast<std::size_t>(s > endOfBlock ? lengthExtraBits(s) : 0));
    }
    for (std::size_t s = 0; s < counts.distance.size(); ++s) {
        bits += counts.distance[s] *
                (std::size_t{distanceLengths[s]} + static_cast<std::size_t>(distanceExtraBits(s)));
    }
    return bits;
}

const PrefixCode& fixedLiteralLengthCode() {
    static const PrefixCode code = [] {
        std::vector<std::uint8_t> lengths(288, 8);
        std::fill(lengths.begin() + 144, lengths.begin() + 256, std::uint8_t{9});
        std::fill(lengths.begin() + 256, lengths.begin() + 280, std::uint8_t{7});
        return PrefixCode(lengths);
    }();
    return code;
}

const PrefixCode& fixedDistanceCode() {
    static const PrefixCode code(std::vector<std::uint8_t>(distanceSymbols, 5));
    return code;
}

// One symbol of the code lengths' own alphabet: a length, or a repeat with its extra value.
struct CodeLengthStep {
    std::uint8_t symbol = 0;
    std::uint8_t extra = 0;
};

// The code lengths of both alphabets as one sequence, runs written as repeats.
std::vector<CodeLengthStep> codeLengthSteps(std::span<const std::uint8_t> lengths) {
    std::vector<CodeLengthStep> steps;
    for (std::size_t at = 0; at < lengths.size();) {
        const std::uint8_t value = lengths[at];
        std::size_t run = 1;
        while (at + run < lengths.size() && lengths[at + run] == value) ++run;
        at += run;
        if (value == 0) {
            for (; run >= 11; run -= std::min<std::size_t>(run, 138)) {
                steps.push_back({18, static_cast<std::uint8_t>(std::min<std::size_t>(run, 138) - 11)});
            }
            if (run >= 3) {
                steps.push_back({17, static_cast<std::uint8_t>(run - 3)});
                run = 0;
            }
        } else {
            steps.push_back({value, 0});
            for (--run; run >= 3; run -= std::min<std::size_t>(run, 6)) {
                steps.push_back({16, static_cast<std::uint8_t>(std::min<std::size_t>(run, 6) - 3)});
            }
        }
        for (; run > 0; --run) steps.push_back({value, 0});
    }
    return steps;
}

// The Huffman codes made for a block and the header that describes them.
struct DynamicCodes {
    PrefixCode literalLength;
    PrefixCode distance;
    std::size_t literalLengthCount;
    std::size_t distanceCount;
    std::vector<CodeLengthStep> steps;
    PrefixCode codeLength;
    std::size_t codeLengthCount;

    std::size_t headerBits() const {
        std::size_t bits = 5 + 5 + 4 + 3 * codeLengthCount;
        for (const CodeLengthStep& step : steps) {
            bits += codeLength.lengths[step.symbol];
            if (step.symbol >= 16) bits += static_cast<std::size_t>(repeatExtraBits[step.symbol - 16U]);
        }
        return bits;
    }

    void writeHeader(BitWriter& out) const {
        out.put(static_cast<std::uint32_t>(literalLengthCount - 257), 5);
        out.put(static_cast<std::uint32_t>(distanceCount - 1), 5);
        out.put(static_cast<std::uint32_t>(codeLengthCount - 4), 4);
        for (std::size_t i = 0; i < codeLengthCount; ++i) out.put(codeLength.lengths[codeLengthOrder[i]], 3);
        for (const CodeLengthStep& step : steps) {
            codeLength.write(out, step.symbol);
            if (step.symbol >= 16) out.put(step.extra, repeatExtraBits[step.symbol - 16U]);
        }
    }
};

std::size_t usedCount(const std::vector<std::uint8_t>& lengths, std::size_t least) {
    std::size_t count = lengths.size();
    while (count > least && lengths[count - 1] == 0) --count;
    return count;
}

PrefixCode codeLengthCode(const std::vector<CodeLengthStep>& steps) {
    std::array<std::uint32_t, codeLengthSymbols> counts{};
    for (const CodeLengthStep& step : steps) ++counts[step.symbol];
    return PrefixCode(limitedCodeLengths(counts, longestCodeLengthCode));
}

DynamicCodes makeDynamicCodes(const SymbolCounts& counts) {
    PrefixCode literalLength(limitedCodeLengths(counts.literalLength, longestCode));
    PrefixCode distance(limitedCodeLengths(counts.distance, longestCode));
    const std::size_t literalLengthCount = usedCount(literalLength.lengths, 257);
    const std::size_t distanceCount = usedCount(distance.lengths, 1);
    std::vector<std::uint8_t> lengths(literalLength.lengths.begin(),
                                      literalLength.lengths.begin() + static_cast<long>(literalLengthCount));
    lengths.insert(lengths.end(), distance.lengths.begin(),
                   distance.lengths.begin() + static_cast<long>(distanceCount));
    std::vector<CodeLengthStep> steps = codeLengthSteps(lengths);
    PrefixCode codeLength = codeLengthCode(steps);
    std::size_t codeLengthCount = codeLengthSymbols;
    while (codeLengthCount > 4 && codeLength.lengths[codeLengthOrder[codeLengthCount - 1]] == 0)
        --codeLengthCount;
    return {std::move(literalLength), std::move(distance),   literalLengthCount, distanceCount,
            std::move(steps),         std::move(codeLength), codeLengthCount};
}

void writeTokens(BitWriter& writer, std::span<const DeflateToken> tokens, const PrefixCode& literalLength,
                 const PrefixCode& distance) {
    BitWriter out = writer; // a local copy keeps the pending bits in registers
    for (const DeflateToken& token : tokens) {
        if (token.isLiteral()) {
            literalLength.write(out, token.value);
            continue;
        }
        const DeflateSymbol length = lengthSymbol(token.length);
        out.put(literalLength.codes[length.symbol] |
                    (std::uint32_t{length.extra} << literalLength.lengths[length.symbol]),
                literalLength.lengths[length.symbol] + length.extraBits);
        const DeflateSymbol back = distanceSymbol(token.value);
        out.put(distance.codes[back.symbol] | (std::uint32_t{back.extra} << distance.lengths[back.symbol]),
                distance.lengths[back.symbol] + back.extraBits);
    }
    literalLength.write(out, endOfBlock);
    writer = out;
}

std::size_t storedBits(const BitWriter& out, std::size_t bytes) {
    const std::size_t blocks = std::max<std::size_t>(1, (bytes + longestStored - 1) / longestStored);
    const std::size_t firstPadding = (8 - (out.bitsWritten() + 3) % 8) % 8;
    return blocks * (3 + 32) + firstPadding + (blocks - 1) * 5 + 8 * bytes;
}

void writeStored(BitWriter& out, std::string_view bytes, bool last) {
    do {
        const std::size_t length = std::min(bytes.size(), longestStored);
        const bool final = last && length == bytes.size();
        out.put((storedBlock << 1U) | (final ? 1U : 0U), 3);
        out.alignToByte();
        out.put(static_cast<std::uint32_t>(length), 16);
        out.put(static_cast<std::uint32_t>(~length & 0xFFFFU), 16);
        out.alignToByte();
        out.putBytes(bytes.data(), length);
        bytes.remove_prefix(length);
    } while (!bytes.empty());
}

} // namespace

void writeDeflateBlock(BitWriter& out, std::span<const DeflateToken> tokens, std::string_view bytes,
                       bool last) {
    const SymbolCounts counts = countSymbols(tokens);
    const DynamicCodes dynamic = makeDynamicCodes(counts);
    const std::size_t dynamicBits =
        dynamic.headerBits() + symbolBits(counts, dynamic.literalLength.lengths, dynamic.distance.lengths);
    const std::size_t fixedBits =
        symbolBits(counts, fixedLiteralLengthCode().lengths, fixedDistanceCode().lengths);
    const std::uint32_t final = last ? 1U : 0U;
    if (storedBits(out, bytes.size()) < 3 + std::min(dynamicBits, fixedBits)) {
        writeStored(out, bytes, last);
    } else if (fixedBits <= dynamicBits) {
        out.put((fixedBlock << 1U) | final, 3);
        writeTokens(out, tokens, fixedLiteralLengthCode(), fixedDistanceCode());
    } else {
        out.put((dynamicBlock << 1U) | final, 3);
        dynamic.writeHeader(out);
        writeTokens(out, tokens, dynamic.literalLength, dynamic.distance);
    }
}

} // namespace barnvent
