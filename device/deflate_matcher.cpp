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

// Four bytes of one value: a run, which the copy one byte back finds.
bool isRun(std::uint32_t four) {
    return four == (four & 0xFFU) * 0x1010101U;
}

struct Match {
    std::size_t length = 0;
    std::size_t distance = 0;
};

// The hash chains and the search for the longest copy at a place, with all they read at hand.
class CopySearch {
public:
    CopySearch(std::string_view data, std::size_t rowLength, MatchTables& tables, int hashShift,
               std::size_t previousMask, const MatchSearch& search, std::size_t nextInsert)
        : d_(reinterpret_cast<const unsigned char*>(data.data())), end_(data.size()),
          hashEnd_(data.size() >= 4 ? data.size() - 3 : 0), head_(tables.head.data()),
          previous_(tables.previous.data()), mask_(previousMask), shift_(hashShift), row_(rowLength),
          nice_(static_cast<std::size_t>(search.niceLength)), chainLength_(search.chainLength),
          nextInsert_(nextInsert) {}

    std::size_t nextInsert() const { return nextInsert_; }

    // Puts the places before `stop` into their chains, but those that start a run of one value.
    void insertUpTo(std::size_t stop) {
        stop = std::min(stop, hashEnd_);
        for (std::size_t at = nextInsert_; at < stop; ++at) {
            const std::uint32_t four = load32(d_ + at);
            if (isRun(four)) continue;
            const std::uint32_t h = hash(four);
            previous_[at & mask_] = head_[h];
            head_[h] = static_cast<std::uint32_t>(at + 1);
        }
        nextInsert_ = std::max(nextInsert_, stop);
    }

    // Leaves the places from `at` up to `stop` out of the chains.
    void passOver(std::size_t stop) { nextInsert_ = std::max(nextInsert_, stop); }

    // The longest copy found for the bytes from `at`; length 0 for none worth its bits.
    Match longestCopy(std::size_t at) {
        Match best;
        const std::size_t limit = std::min(static_cast<std::size_t>(longestMatch), end_ - at);
        if (limit < static_cast<std::size_t>(shortestMatch)) return best;
        if (at >= 1 && d_[at] == d_[at - 1]) best = {matchLength(d_ + at, d_ + at - 1, limit), 1};
        if (row_ > 1 && at >= row_ && d_[at] == d_[at - row_]) {
            const std::size_t length = matchLength(d_ + at, d_ + at - row_, limit);
            if (length > best.length) best = {length, row_};
        }
        const std::size_t enough = std::min(nice_, limit);
        if (best.length < enough && at < hashEnd_ && !isRun(load32(d_ + at))) {
            insertUpTo(at);
            best = walkChain(at, limit, enough, best);
        }
        if (best.length < static_cast<std::size_t>(shortestMatch) ||
            (best.length == static_cast<std::size_t>(shortestMatch) && best.distance > farForShortMatch)) {
            return Match{};
        }
        return best;
    }

private:
    std::uint32_t hash(std::uint32_t four) const { return (four * 0x9E3779B1U) >> shift_; }

    // Tries the earlier places with the same four bytes, the nearest first, while they are in the
    // window, until one gives `enough` bytes; returns the longest copy of them and `best`.
    Match walkChain(std::size_t at, std::size_t limit, std::size_t enough, Match best) const {
        const std::uint32_t four = load32(d_ + at);
        std::uint32_t candidate = head_[hash(four)];
        for (int tries = chainLength_; candidate != 0 && tries > 0; --tries) {
            const std::size_t from = candidate - 1;
            const std::size_t distance = at - from;
            if (distance > windowSize) break;
            if (d_[from + best.length] == d_[at + best.length] && load32(d_ + from) == four) {
                const std::size_t length = matchLength(d_ + at, d_ + from, limit);
                if (length > best.length) {
                    best = {length, distance};
                    if (length >= enough) break;
                }
            }
            candidate = previous_[from & mask_];
        }
        return best;
    }

    const unsigned char* d_;
    std::size_t end_;
    std::size_t hashEnd_; // the places that have four bytes to hash end here
    std::uint32_t* head_;
    std::uint32_t* previous_;
    std::size_t mask_;
    int shift_;
    std::size_t row_;
    std::size_t nice_;
    int chainLength_;
    std::size_t nextInsert_; // the first place not yet in a chain or passed over
};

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
    CopySearch search(data_, rowLength_, tables_, hashShift_, previousMask_, search_, nextInsert_);
    const auto lazyLength = static_cast<std::size_t>(search_.lazyLength);
    const auto insertLength = static_cast<std::size_t>(search_.insertLength);
    const std::size_t end = data_.size();
    const std::size_t start = position_;
    std::size_t at = position_;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(data_.data());
    const auto literal = [&](std::size_t place) { tokens.push_back({0, bytes[place]}); };
    for (std::size_t appended = 0; at < end && appended < maxTokens; ++appended) {
        Match match = search.longestCopy(at);
        // Lazy matching: a copy that starts one byte later and is longer wins over this one. A run
        // goes on as it is: one byte later it is one shorter.
        while (match.length != 0 && match.length < lazyLength && match.distance != 1 && at + 1 < end) {
            const Match next = search.longestCopy(at + 1);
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
            search.insertUpTo(at + 1);
            search.passOver(at + match.length - 3);
        }
        at += match.length;
    }
    position_ = at;
    nextInsert_ = search.nextInsert();
    return at - start;
}

} // namespace barnvent
