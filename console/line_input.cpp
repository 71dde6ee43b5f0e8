#include "console/line_input.h"

#include "console/decimal_text.h"

#include <algorithm>
#include <utility>

namespace barnvent {

namespace {

bool isSeparator(char c) {
    return static_cast<unsigned char>(c) <= ' ' || c == 127;
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Advances over one or more digits; false when there is none.
bool skipDigits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    return at > start;
}

bool isNumberSyntax(std::string_view token) {
    std::size_t at = 0;
    if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
    if (!skipDigits(token, at)) return false;
    if (at < token.size() && token[at] == '.') {
        ++at;
        if (!skipDigits(token, at)) return false;
    }
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        ++at;
        if (at < token.size() && (token[at] == '+' || token[at] == '-')) ++at;
        if (!skipDigits(token, at)) return false;
    }
    return at == token.size();
}

} // namespace

std::optional<double> parseNumberToken(std::string_view token) {
    if (!isNumberSyntax(token)) return std::nullopt;
    // The decimal reading, like the standard one, takes no plus sign.
    if (token.front() == '+') token.remove_prefix(1);
    return parseDecimal(token);
}

bool LineInput::holdsToken(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return !isSeparator(c); });
}

void LineInput::skipSeparators() {
    while (position_ < line_.size() && isSeparator(line_[position_])) ++position_;
}

bool LineInput::hasToken() {
    skipSeparators();
    return position_ < line_.size();
}

std::string LineInput::takeToken() {
    skipSeparators();
    const std::size_t start = position_;
    while (position_ < line_.size() && !isSeparator(line_[position_])) ++position_;
    return line_.substr(start, position_ - start);
}

void LineInput::setLine(std::string line) {
    line_ = std::move(line);
    position_ = 0;
}

void LineInput::dropLine() {
    line_.clear();
    position_ = 0;
}

} // namespace barnvent
