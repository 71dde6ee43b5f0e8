#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace barnvent {

// The result of reading one number from the typed line.
struct RealReading {
    double value = 0;
    bool error = false; // the token was not a number, or out of range; value is then 0
};

// Parses one token as a number: an optional sign, digits, optionally a point and digits,
// optionally E or e and an optionally signed integer. Anything else, or a value beyond the
// range of a double, gives no value.
std::optional<double> parseNumberToken(std::string_view token);

// The typed-line buffer behind readReal and dropLine. It holds the last line typed and how far
// the reads have come through it.
class LineInput {
public:
    static constexpr std::size_t maxLineLength = 126;

    // True when a typed line holds a token at all, not only blanks.
    static bool holdsToken(std::string_view line);
    // True while the buffer holds a further token.
    bool hasToken();
    // Takes the next blank-separated token; call only when hasToken().
    std::string takeToken();
    // Replaces the buffer by a newly typed line.
    void setLine(std::string line);
    // Discards the rest of the line.
    void dropLine();

private:
    void skipSeparators();
    std::string line_;
    std::size_t position_ = 0;
};

} // namespace barnvent
