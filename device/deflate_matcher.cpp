#include "device/deflate_matcher.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace barnvent {

namespace {

// Three-byte copies this far back cost about as many bits as their literals.
constexpr std::size_t farForShortMatch = 4096;

int hashBitsFor(std::size_t size) {
    return std::clamp(static_cast<int>(std::bit_width(size)) - 2, 8, 15);
}

std::size_t previousSizeFor(std::size_t size) {
    return std::min(std::bit_ceil(std::max(size, std::size_t{1})), windowSize);
}

std::uint32_t load32(const unsigned char* at) {
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

std::uint64_t load64(const unsigned char* at) {
    std::uint64_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// How many bytes from `at` equal those from `from`, up to `limit`.
std::size_t matchLength(const unsigned char* at, const unsigned char* from, std::size_t limit) {
    std::size_t length = 0;
    for (; length + 8 <= limit; length += 8) {
        const std::uint64_t differ = load64(at + length) ^ load64(from + length);
        if (differ != 0) {
            if constexpr (std::endian::native == std::endian::little) {
                return length + static_cast<std::size_t>(std::countr_zero(differ)) / 8;
            } else {
                return length + static_cast<std::size_t>(std::countl_zero(differ)) / 8;
            }
        }
    }
    while (length < limit && at[length] == from[length]) ++length;
    return length;
}

} // namespace

DeflateMatcher::DeflateMatcher(std::string_view data, std::size_t rowLength, MatchTables& tables,
                               MatchSearch search)
    : data_(data), rowLength_(rowLength <= windowSize ? rowLength : 0), search_(search),
      hashShift_(32 - hashBitsFor(data.size())), tables_(tables),
      previousMask_(previousSizeFor(data.size()) - 1) {
    tables_.head.assign(std::size_t{1} << hashBitsFor(data.size()), 0);
    // What `previous` held before does not matter: only places already in a chain are followed.
    if (tables_.previous.size() <= previousMask_) tables_.previous.resize(previousMask_ + 1);
}

std::size_t DeflateMatcher::parse(std::vector<DeflateToken>& tokens, std::size_t maxTokens) {
    const auto* const d = reinterpret_cast<const unsigned char*>(data_.data());
    const std::size_t end = data_.size();
    // The places that have four bytes to hash.
    const std::size_t hashEnd = end >= 4 ? end - 3 : 0;
    std::uint32_t* const head = tables_.head.data();
    std::uint32_t* const previous = tables_.previous.data();
    const std::size_t mask = previousMask_;
    const int shift = hashShift_;
    const std::size_t row = rowLength_;
    std::size_t nextInsert = nextInsert_; // the first place not yet in a chain or passed over
    const auto nice = static_cast<std::size_t>(search_.niceLength);
    const int chainLength = search_.chainLength;
    const auto lazyLength = static_cast<std::size_t>(search_.lazyLength);
    const auto insertLength = static_cast<std::size_t>(search_.insertLength);
    // Four bytes of one value: a run, which the copy one byte back finds.
    const auto isRun = [](std::uint32_t four) { return four == (four & 0xFFU) * 0x1010101U; };
    const auto hash = [&](std::uint32_t four) { return (four * 0x9E3779B1U) >> shift; };
    // Places that start a run of one value join no chain: the copy one byte back finds runs.
    const auto insertUpTo = [&](std::size_t stop) {
        stop = std::min(stop, hashEnd);
        for (std::size_t at = nextInsert; at < stop; ++at) {
            const std::uint32_t four = load32(d + at);
            if (isRun(four)) continue;
            const std::uint32_t h = hash(four);
            previous[at & mask] = head[h];
            head[h] = static_cast<std::uint32_t>(at + 1);
        }
        nextInsert = std::max(nextInsert, stop);
    };
    const auto findMatch = [&](std::size_t at) {
        Match best;
        const std::size_t limit = std::min(static_cast<std::size_t>(longestMatch), end - at);
        if (limit < static_cast<std::size_t>(shortestMatch)) return best;
        if (at >= 1 && d[at] == d[at - 1]) best = {matchLength(d + at, d + at - 1, limit), 1};
        if (row > 1 && at >= row && d[at] == d[at - row]) {
            const std::size_t length = matchLength(d + at, d + at - row, limit);
            if (length > best.length) best = {length, row};
        }
        if (best.length < std::min(nice, limit) && at < hashEnd && !isRun(load32(d + at))) {
            insertUpTo(at);
            std::uint32_t candidate = head[hash(load32(d + at))];
            for (int tries = chainLength; candidate != 0 && tries > 0; --tries) {
                const std::size_t from = candidate - 1;
                const std::size_t distance = at - from;
                if (distance > windowSize) break;
                if (d[from + best.length] == d[at + best.length] && load32(d + from) == load32(d + at)) {
                    const std::size_t length = matchLength(d + at, d + from, limit);
                    if (length > best.length) {
                        best = {length, distance};
                        if (length >= std::min(nice, limit)) break;
                    }
                }
                candidate = previous[from & mask];
            }
        }
        if (best.length < static_cast<std::size_t>(shortestMatch) ||
            (best.length == static_cast<std::size_t>(shortestMatch) && best.distance > farForShortMatch)) {
            return Match{};
        }
        return best;
    };

    const std::size_t start = position_;
    std::size_t at = position_;
    const auto literal = [&](std::size_t place) { tokens.push_back({0, d[place]}); };
    for (std::size_t appended = 0; at < end && appended < maxTokens; ++appended) {
        Match match = findMatch(at);
        // Lazy matching: a copy that starts one byte later and is longer wins over this one. A run
        // goes on as it is: one byte later it is one shorter.
        while (match.length != 0 && match.length < lazyLength && match.distance != 1 && at + 1 < end) {
            const Match next = findMatch(at + 1);
            if (next.length <= match.length) break;
            literal(at++);
            ++appended;
            match = next;
        }
        if (match.length == 0) {
            literal(at++);
            continue;
        }
        tokens.push_back(
            {static_cast<std::uint16_t>(match.length), static_cast<std::uint16_t>(match.distance)});
        if (match.length > insertLength) {
            // The copy's first place and its last three, whose four bytes reach past it, join chains.
            insertUpTo(at + 1);
            nextInsert = std::max(nextInsert, at + match.length - 3);
        }
        at += match.length;
    }
    position_ = at;
    nextInsert_ = nextInsert;
    return at - start;
}

} // namespace barnvent
