#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace barnvent {

// What one byte of UTF-8 did to the character being read.
enum class Utf8Status {
    character,       // it ended a whole character
    needsMore,       // it began or went on with a character that wants more bytes
    badLead,         // it can begin no character (a continuation byte, C0, C1, F5 to FF)
    badContinuation, // it cannot go on with the character begun before it
};

struct Utf8Step {
    Utf8Status status = Utf8Status::needsMore;
    char32_t code = 0; // the whole character, where status is character

    friend bool operator==(const Utf8Step&, const Utf8Step&) = default;
};

// Reads UTF-8 one byte at a time, so a character may arrive split between pieces of input. Only
// the shortest form of a character up to U+10FFFF that is no surrogate is a character: the lead
// byte gives the number of bytes that follow and the range the first of them must lie in. After a
// bad byte the decoder stands between characters again; whether that byte is read once more, as
// the start of the next character, is for its caller to say.
class Utf8Decoder {
public:
    Utf8Step take(unsigned char byte);
    // Whether bytes of a character have been taken and the character is not yet whole.
    bool insideCharacter() const { return bytesWanted_ > 0; }
    // Forgets a character begun.
    void reset() { *this = Utf8Decoder{}; }

private:
    Utf8Step start(unsigned char byte);

    static constexpr unsigned char lowestContinuation = 0x80;
    static constexpr unsigned char highestContinuation = 0xBF;

    char32_t code_ = 0;
    std::uint8_t bytesWanted_ = 0;
    unsigned char lowestNext_ = lowestContinuation;
    unsigned char highestNext_ = highestContinuation;
};

// The whole character that starts at `at` (before the end of `text`, a complete text) and `at`
// moved past it; where no whole character starts there, nothing, and `at` moved one byte, so that
// a reader goes on at the next byte.
std::optional<char32_t> nextUtf8Character(std::string_view text, std::size_t& at);

} // namespace barnvent
