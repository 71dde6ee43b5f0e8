#include "device/deflate_encoder.h"

#include "device/bit_writer.h"
#include "device/deflate_block.h"
#include "device/deflate_matcher.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#include <zlib.h>

namespace barnvent {

namespace {

// Tokens a block holds at most: enough that its code tables cost little, few enough that its
// codes follow changes in the data.
constexpr std::size_t blockTokens = 16384;
// Data is matched in parts of at most this size, so that places fit the hash chains' entries.
constexpr std::size_t longestPart = std::size_t{1} << 30U;
// zlib's header: DEFLATE with a 32 KB window, the default level; the two bytes are a multiple of 31.
constexpr char zlibHeader[] = {0x78, static_cast<char>(0x9C)};

std::uint32_t adler32Of(std::string_view data) {
    uLong sum = adler32(0L, Z_NULL, 0);
    for (std::size_t at = 0; at < data.size();) {
        const std::size_t length = std::min<std::size_t>(data.size() - at, 1U << 30U);
        sum = adler32(sum, reinterpret_cast<const Bytef*>(data.data() + at), static_cast<uInt>(length));
        at += length;
    }
    return static_cast<std::uint32_t>(sum);
}

} // namespace

std::string zlibCompress(std::string_view data, std::size_t rowLength) {
    std::string out(zlibHeader, sizeof zlibHeader);
    out.reserve(data.size() / 4 + 64);
    BitWriter bits(out);
    // Fresh memory costs more than the work on a picture, so each thread keeps its tables.
    thread_local MatchTables tables;
    thread_local std::vector<DeflateToken> tokens;
    std::size_t partStart = 0;
    do {
        const std::string_view part = data.substr(partStart, longestPart);
        partStart += part.size();
        const bool lastPart = partStart >= data.size();
        DeflateMatcher matcher(part, rowLength, tables);
        std::size_t blockStart = 0;
        do {
            tokens.clear();
            const std::size_t covered = matcher.parse(tokens, blockTokens);
            writeDeflateBlock(bits, tokens, part.substr(blockStart, covered), lastPart && matcher.done());
            blockStart += covered;
        } while (!matcher.done());
    } while (partStart < data.size());
    bits.alignToByte();
    const std::uint32_t sum = adler32Of(data);
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((sum >> shift) & 0xFFU);
    return out;
}

} // namespace barnvent
