#include "terminal/terminal_late_answers.h"

#include <curses.h>

namespace barnvent {

namespace {

constexpr unsigned char escapeByte = 27;
constexpr unsigned char bellByte = 7;
// No report is longer: a control sequence past this is some other input, and a string past
// this is dropped whole without waiting for its end.
constexpr std::size_t longestControlSequence = 128;
constexpr std::size_t longestString = 4096;

bool isControlOrHigh(unsigned char byte) {
    return byte < 0x20 || byte > 0x7E;
}

bool isDigit(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}

bool isMarker(unsigned char byte) {
    return byte == '?' || byte == '>' || byte == '=';
}

} // namespace

ReportForm::Step ReportForm::take(std::optional<unsigned char> byte) {
    if (!byte) return state_ == State::stringEscape ? Step::cutOffAfter : Step::cutOff;
    const unsigned char next = *byte;
    ++length_;
    switch (state_) {
    case State::introducer:
        if (next == '[') {
            state_ = State::controlStart;
            return Step::goesOn;
        }
        if (next == 'P' || next == '_' || next == ']') {
            state_ = State::string;
            return Step::goesOn;
        }
        // Escape then a character is that key with Alt; Escape then a control is the Escape key.
        return isControlOrHigh(next) ? Step::cutOff : Step::notAReport;
    case State::controlStart:
        state_ = State::parameters;
        if (isMarker(next)) {
            marker_ = static_cast<char>(next);
            return Step::goesOn;
        }
        return controlByte(next);
    case State::parameters:
        return controlByte(next);
    case State::dollar:
        if (next == 'y') return controlFinal('$');
        return isControlOrHigh(next) ? Step::cutOff : Step::notAReport;
    case State::string:
        if (next == bellByte || length_ > longestString) return Step::whole;
        if (next == escapeByte) state_ = State::stringEscape;
        return Step::goesOn;
    case State::stringEscape:
        return next == '\\' ? Step::whole : Step::cutOffAfter;
    }
    return Step::notAReport;
}

ReportForm::Step ReportForm::controlByte(unsigned char byte) {
    if (isControlOrHigh(byte)) return Step::cutOff;
    if (length_ > longestControlSequence) return Step::notAReport;
    if (isDigit(byte) || (byte == '-' && !inNumber_)) {
        // A window report may give -1 for a size it does not know.
        if (!inNumber_) ++parameters_;
        inNumber_ = true;
        return Step::goesOn;
    }
    if (byte == ';' || byte == ':') {
        if (!inNumber_) ++parameters_; // an empty number
        inNumber_ = false;
        return Step::goesOn;
    }
    if (byte == '$') {
        state_ = State::dollar;
        return Step::goesOn;
    }
    if (byte >= 0x40) return controlFinal(static_cast<char>(byte));
    return Step::notAReport;
}

// Whether a control sequence ending in `final` ('$' for $ y) with the numbers read is a report.
ReportForm::Step ReportForm::controlFinal(char final) const {
    bool report = false;
    if (marker_ != 0) {
        report = final == 'c' || final == 't' || final == 'n' || final == 'R' || final == 'S' || final == '$';
    } else {
        // Without a marker only these forms are surely no key.
        report = (final == 't' && parameters_ >= 1) || (final == 'R' && parameters_ == 2) ||
                 (final == 'n' && parameters_ == 1) || (final == '$' && parameters_ == 2);
    }
    return report ? Step::whole : Step::notAReport;
}

std::vector<TerminalInput> LateAnswerFilter::take(TerminalInput input, TimePoint now) {
    std::vector<TerminalInput> keys = timePassed(now);
    takeByte(input, now, keys);
    return keys;
}

void LateAnswerFilter::takeByte(TerminalInput input, TimePoint now, std::vector<TerminalInput>& keys) {
    // What is still to be read: an input that cut a report off is read again on its own, after
    // the Escape it may have followed.
    std::vector<TerminalInput> toRead{input};
    while (!toRead.empty()) {
        const TerminalInput next = toRead.back();
        toRead.pop_back();
        const bool escape = next.result == OK && next.value == escapeByte;
        if (!reading_) {
            if (escape) {
                start(next, now);
            } else {
                keys.push_back(next);
            }
            continue;
        }
        lastInput_ = now;
        std::optional<unsigned char> byte;
        if (next.result == OK && next.value <= 0xFF) byte = static_cast<unsigned char>(next.value);
        switch (form_.take(byte)) {
        case ReportForm::Step::goesOn:
            held_.push_back(next);
            break;
        case ReportForm::Step::whole:
            forget();
            break;
        case ReportForm::Step::notAReport:
            keys.insert(keys.end(), held_.begin(), held_.end());
            keys.push_back(next);
            forget();
            break;
        case ReportForm::Step::cutOff:
            endCutOff(keys);
            toRead.push_back(next);
            break;
        case ReportForm::Step::cutOffAfter: {
            // The Escape was held, unless it went with the start of a report already dropped.
            std::optional<TerminalInput> lastEscape;
            if (!held_.empty()) {
                lastEscape = held_.back();
                held_.pop_back();
            }
            endCutOff(keys);
            toRead.push_back(next);
            if (lastEscape) toRead.push_back(*lastEscape);
            break;
        }
        }
    }
}

std::vector<TerminalInput> LateAnswerFilter::takeCutOff(std::string_view bytes) {
    std::vector<TerminalInput> keys;
    for (const char byte : bytes) takeByte({OK, static_cast<unsigned char>(byte)}, TimePoint{}, keys);
    if (reading_ && !rest_) dropAndAwaitRest();
    return keys;
}

std::optional<LateAnswerFilter::TimePoint> LateAnswerFilter::deadline() const {
    if (held_.empty()) return std::nullopt;
    return lastInput_ + answerByteGap;
}

std::vector<TerminalInput> LateAnswerFilter::timePassed(TimePoint now) {
    const std::optional<TimePoint> end = deadline();
    if (!end || now < *end) return {};
    std::vector<TerminalInput> keys;
    if (rest_ || !form_.begun()) {
        // What followed a report already dropped was typed; a lone Escape is the Escape key.
        keys.swap(held_);
        forget();
    } else {
        dropAndAwaitRest();
    }
    return keys;
}

void LateAnswerFilter::start(TerminalInput escape, TimePoint now) {
    forget();
    reading_ = true;
    held_.push_back(escape);
    lastInput_ = now;
}

// The held input was cut off by input that cannot go on with it.
void LateAnswerFilter::endCutOff(std::vector<TerminalInput>& keys) {
    if (rest_ || !form_.begun()) keys.insert(keys.end(), held_.begin(), held_.end());
    forget();
}

void LateAnswerFilter::dropAndAwaitRest() {
    held_.clear();
    rest_ = true;
}

void LateAnswerFilter::forget() {
    reading_ = false;
    rest_ = false;
    form_ = ReportForm{};
    held_.clear();
}

} // namespace barnvent
