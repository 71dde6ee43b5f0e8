#pragma once

#include "device/deflate_tokens.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace barnvent {

// How hard the matcher looks for copies.
struct MatchSearch {
    int chainLength = 8;  // earlier places with the same four bytes tried at most
    int niceLength = 16;  // a copy at least this long is taken without looking further
    int lazyLength = 32;  // a copy shorter than this waits while the next byte starts a longer one
    int insertLength = 8; // the places inside a longer copy are left out of the hash chains
};

// The hash chains' tables, kept from one matcher to the next so that each picture does not pay
// again for fresh memory. One matcher at a time may use them.
struct MatchTables {
    std::vector<std::uint32_t> head;     // per hash: the last place with it, plus 1; 0 for none
    std::vector<std::uint32_t> previous; // per place in the window: the place before it, plus 1
};

// Cuts data of at most 2^31 bytes into literals and copies (LZ77 with a 32 KB window) for DEFLATE
// blocks, block by block. Each place first tries the copy one byte back (a run of one value) and
// one row back, where the data has rows; then earlier places with the same next four bytes,
// found through hash chains. Places that start a run of one value and the places inside a long
// copy join no chain, so that the long runs of a mostly empty picture do not fill a chain with
// places that all say the same: walking such chains is what makes zlib slow on these pictures.
class DeflateMatcher {
public:
    DeflateMatcher(std::string_view data, std::size_t rowLength, MatchTables& tables,
                   MatchSearch search = {});

    // Appends the tokens of the data from where the last call stopped, up to its end or until
    // about `maxTokens` have been appended; returns the number of bytes they stand for.
    std::size_t parse(std::vector<DeflateToken>& tokens, std::size_t maxTokens);

    bool done() const { return position_ >= data_.size(); }

private:
    std::string_view data_;
    std::size_t rowLength_;
    MatchSearch search_;
    int hashShift_;
    MatchTables& tables_;
    std::size_t previousMask_;
    std::size_t position_ = 0;
    std::size_t nextInsert_ = 0;
};

} // namespace barnvent
