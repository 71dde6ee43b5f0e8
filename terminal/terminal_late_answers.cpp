#include "terminal/terminal_late_answers.h"

#include <algorithm>
#include <cstddef>
#include <curses.h>
#include <initializer_list>

namespace barnvent {

namespace {

constexpr unsigned escapeByte = 27;
// No answer the terminal gives to the questions is longer.
constexpr std::size_t longestAnswer = 512;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isParameter(char c) {
    return isDigit(c) || c == ';' || c == ':';
}

// ESC [ ? parameters, then c, S or $ y.
AnswerShape privateReportShape(std::string_view rest) {
    std::size_t pos = 0;
    while (pos < rest.size() && isParameter(rest[pos])) ++pos;
    if (pos == rest.size()) return AnswerShape::unfinished;
    const char final = rest[pos];
    if (final == 'c' || final == 'S') return pos + 1 == rest.size() ? AnswerShape::whole : AnswerShape::none;
    if (final != '$') return AnswerShape::none;
    if (pos + 1 == rest.size()) return AnswerShape::unfinished;
    return rest[pos + 1] == 'y' && pos + 2 == rest.size() ? AnswerShape::whole : AnswerShape::none;
}

// ESC [ 4, 6 or 8 ; height ; width t.
AnswerShape windowReportShape(std::string_view rest) {
    if (rest[0] != '4' && rest[0] != '6' && rest[0] != '8') return AnswerShape::none;
    if (rest.size() == 1) return AnswerShape::unfinished;
    if (rest[1] != ';') return AnswerShape::none;
    std::size_t pos = 2;
    while (pos < rest.size() && (isDigit(rest[pos]) || rest[pos] == ';')) ++pos;
    if (pos == rest.size()) return AnswerShape::unfinished;
    return rest[pos] == 't' && pos + 1 == rest.size() ? AnswerShape::whole : AnswerShape::none;
}

AnswerShape controlSequenceShape(std::string_view rest) {
    if (rest.empty()) return AnswerShape::unfinished;
    if (rest[0] == '?') return privateReportShape(rest.substr(1));
    return windowReportShape(rest);
}

// A string that starts with one of the prefixes and ends with ESC \.
AnswerShape stringShape(std::string_view rest, std::initializer_list<std::string_view> prefixes) {
    bool known = false;
    for (std::string_view prefix : prefixes) {
        const std::size_t common = std::min(prefix.size(), rest.size());
        if (rest.substr(0, common) != prefix.substr(0, common)) continue;
        if (rest.size() <= prefix.size()) return AnswerShape::unfinished;
        known = true;
    }
    if (!known) return AnswerShape::none;
    const std::size_t escape = rest.find('\x1b');
    if (escape == std::string_view::npos) return AnswerShape::unfinished;
    if (escape + 1 == rest.size()) return AnswerShape::unfinished;
    return rest[escape + 1] == '\\' && escape + 2 == rest.size() ? AnswerShape::whole : AnswerShape::none;
}

} // namespace

AnswerShape answerShape(std::string_view afterEscape) {
    if (afterEscape.empty()) return AnswerShape::unfinished;
    if (afterEscape.size() > longestAnswer) return AnswerShape::none;
    const std::string_view rest = afterEscape.substr(1);
    switch (afterEscape[0]) {
    case '[':
        return controlSequenceShape(rest);
    case '_':
        return stringShape(rest, {"G"});
    case 'P':
        return stringShape(rest, {"1$r", "0$r", ">|"});
    default:
        return AnswerShape::none;
    }
}

// A held answer given back as keys goes through here once more, never deeper.
// NOLINTNEXTLINE(misc-no-recursion)
std::vector<TerminalInput> LateAnswerFilter::take(TerminalInput input) {
    const bool escape = input.result == OK && input.value == escapeByte;
    if (held_.empty()) {
        if (!escape) return {input};
        held_.push_back(input);
        return {};
    }
    // Inside an answer only the plain characters of its text come.
    const bool plain = input.result == OK && input.value >= 0x20 && input.value < 0x7F;
    if (!plain && !escape) {
        std::vector<TerminalInput> keys = giveUp();
        keys.push_back(input);
        return keys;
    }
    held_.push_back(input);
    heldBytes_ += static_cast<char>(input.value);
    switch (answerShape(heldBytes_)) {
    case AnswerShape::unfinished:
        return {};
    case AnswerShape::whole:
        held_.clear();
        heldBytes_.clear();
        return {};
    case AnswerShape::none:
        break;
    }
    // Not an answer: the first Escape is a key; what follows it may start an answer of its own.
    std::vector<TerminalInput> rest(held_.begin() + 1, held_.end());
    std::vector<TerminalInput> keys{held_.front()};
    held_.clear();
    heldBytes_.clear();
    for (const TerminalInput& next : rest) {
        for (const TerminalInput& key : take(next)) keys.push_back(key);
    }
    return keys;
}

std::vector<TerminalInput> LateAnswerFilter::inputPaused() {
    if (held_.size() == 1) return giveUp();
    return {};
}

std::vector<TerminalInput> LateAnswerFilter::giveUp() {
    std::vector<TerminalInput> keys;
    keys.swap(held_);
    heldBytes_.clear();
    return keys;
}

} // namespace barnvent
