#include "device/deflate_encoder.h"

#include "device/bit_writer.h"
#include "device/deflate_block.h"
#include "device/deflate_matcher.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace barnvent {

namespace {

// Tokens a block holds at most: enough that its code tables cost little, few enough that its
// codes follow changes in the data.
constexpr std::size_t blockTokens = 16384;
// Data is matched in parts of at most this size, so that places fit the hash chains' entries.
constexpr std::size_t longestPart = std::size_t{1} << 30U;
// zlib's header: DEFLATE with a 32 KB window, the default level; the two bytes are a multiple of 31.
constexpr char zlibHeader[] = {0x78, static_cast<char>(0x9C)};

// Adler-32: a, 1 plus the sum of the bytes, and b, the sum of the a after each byte, both modulo
// 65521. The bytes are taken in groups of 32 lanes: each lane sums its bytes and the running
// totals of its bytes, from which b of the whole stretch follows; a stretch of at most 5552 bytes
// keeps every lane's sums in 32 bits. Three times quicker than the byte-by-byte loop.
std::uint32_t adler32Of(std::string_view data) {
    constexpr std::uint64_t modulus = 65521;
    constexpr std::size_t lanes = 32;
    constexpr std::size_t longestStretch = 5552 / lanes;
    std::uint64_t a = 1;
    std::uint64_t b = 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    std::size_t left = data.size();
    while (left >= lanes) {
        const std::size_t groups = std::min(left / lanes, longestStretch);
        std::array<std::uint32_t, lanes> total{};
        std::array<std::uint32_t, lanes> totals{}; // the sum of each running total of the lane
        for (std::size_t group = 0; group < groups; ++group, bytes += lanes) {
            for (std::size_t lane = 0; lane < lanes; ++lane) {
                total[lane] += bytes[lane];
                totals[lane] += total[lane];
            }
        }
        // Byte i of the n in the stretch adds (n - i) times itself to b.
        std::uint64_t sum = 0;
        std::uint64_t weighted = 0;
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            sum += total[lane];
            weighted += lanes * std::uint64_t{totals[lane]} - lane * std::uint64_t{total[lane]};
        }
        const std::size_t stretch = groups * lanes;
        b = (b + stretch * a + weighted) % modulus;
        a = (a + sum) % modulus;
        left -= stretch;
    }
    for (; left > 0; --left) {
        a += *bytes++;
        b += a;
    }
    return static_cast<std::uint32_t>(((b % modulus) << 16U) | (a % modulus));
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
