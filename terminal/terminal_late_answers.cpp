#include "terminal/terminal_late_answers.h"

#include <curses.h>

namespace barnvent {

namespace {

constexpr unsigned char escapeByte = 27;
constexpr unsigned char bellByte = 7;
// No report or key is longer: a control sequence past this is some other input.
constexpr std::size_t longestControlSequence = 128;
// The bytes of a control sequence: parameters, then intermediates, then one final.
constexpr unsigned char firstParameter = 0x30;
constexpr unsigned char firstFinal = 0x40;

bool isControlOrHigh(unsigned char byte) {
    return byte < 0x20 || byte > 0x7E;
}

bool isDigit(unsigned char byte) {
    return byte >= '0' && byte <= '9';
}

bool isPrivate(unsigned char byte) {
    return byte == '?' || byte == '>' || byte == '=' || byte == '<';
}

bool isEscape(TerminalInput input) {
    return input.result == OK && input.value == escapeByte;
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
        if (next == 'O') {
            state_ = State::singleShift;
            return Step::goesOn;
        }
        if (next == 'P' || next == '_' || next == ']') {
            state_ = State::string;
            return Step::goesOn;
        }
        // Escape then a character is that key with Alt; Escape then a control is the Escape key.
        return isControlOrHigh(next) ? Step::cutOff : Step::notAReport;
    case State::controlStart:
        if (next == '[') {
            state_ = State::linuxFunctionKey;
            return Step::goesOn;
        }
        state_ = State::parameters;
        if (isPrivate(next)) {
            marker_ = static_cast<char>(next);
            return Step::goesOn;
        }
        return controlByte(next);
    case State::parameters:
    case State::intermediates:
        return controlByte(next);
    case State::linuxFunctionKey:
        return next >= firstFinal && !isControlOrHigh(next) ? Step::wholeKey : Step::cutOff;
    case State::singleShift:
        return singleShiftByte(next);
    case State::string:
    case State::stringEscape:
        return stringByte(next);
    }
    return Step::notAReport;
}

ReportForm::Step ReportForm::controlByte(unsigned char byte) {
    if (isControlOrHigh(byte)) return Step::cutOff;
    if (length_ > longestControlSequence) return Step::notAReport;
    if (byte >= firstFinal) return controlFinal(static_cast<char>(byte));
    if (byte < firstParameter) {
        // A window report may give -1 for a size it does not know: there a minus begins a number.
        if (byte == '-' && state_ == State::parameters && !inNumber_) {
            ++parameters_;
            inNumber_ = true;
            return Step::goesOn;
        }
        state_ = State::intermediates;
        ++intermediates_;
        intermediate_ = static_cast<char>(byte);
        return Step::goesOn;
    }
    // No parameter byte comes after an intermediate one.
    if (state_ == State::intermediates) return Step::cutOff;
    if (isDigit(byte)) {
        if (!inNumber_) ++parameters_;
        inNumber_ = true;
    } else if (byte == ';' || byte == ':') {
        if (!inNumber_) ++parameters_; // an empty number
        inNumber_ = false;
    } else {
        privateLater_ = true;
    }
    return Step::goesOn;
}

ReportForm::Step ReportForm::singleShiftByte(unsigned char byte) const {
    if (isControlOrHigh(byte) || byte < firstParameter) return Step::cutOff;
    if (length_ > longestControlSequence) return Step::notAReport;
    // Old terminals send modified function keys as ESC O 2 P.
    return byte >= firstFinal ? Step::wholeKey : Step::goesOn;
}

ReportForm::Step ReportForm::stringByte(unsigned char byte) {
    if (state_ == State::stringEscape) return byte == '\\' ? Step::whole : Step::cutOffAfter;
    if (byte == bellByte) return Step::whole;
    if (byte == escapeByte) {
        state_ = State::stringEscape;
        return Step::goesOn;
    }
    // No string a terminal reports holds a control or DEL: Enter, Backspace, Ctrl+C are keys.
    // Its text may be UTF-8, so the bytes above DEL go on with it.
    return byte < 0x20 || byte == 0x7F ? Step::cutOff : Step::goesOn;
}

bool ReportForm::reportMarker() const {
    return marker_ == 0 || marker_ == '?' || marker_ == '>' || marker_ == '=';
}

bool ReportForm::mayBeReport() const {
    switch (state_) {
    case State::introducer:
    case State::linuxFunctionKey:
    case State::singleShift:
        return false;
    case State::controlStart:
    case State::string:
    case State::stringEscape:
        return true;
    case State::parameters:
        return reportMarker() && !privateLater_;
    case State::intermediates:
        return reportMarker() && !privateLater_ && intermediates_ == 1 && intermediate_ == '$';
    }
    return false;
}

// Whether a control sequence ending in `final` with the numbers and intermediates read is a
// report or a key's sequence.
ReportForm::Step ReportForm::controlFinal(char final) const {
    const bool mode = intermediates_ == 1 && intermediate_ == '$' && final == 'y';
    if ((intermediates_ > 0 && !mode) || privateLater_ || !reportMarker()) return Step::wholeKey;
    bool report = false;
    if (marker_ != 0) {
        report = mode || final == 'c' || final == 't' || final == 'n' || final == 'R' || final == 'S';
    } else {
        // Without a marker only these forms are surely no key.
        report = (final == 't' && parameters_ >= 1) || (final == 'R' && parameters_ == 2) ||
                 (final == 'n' && parameters_ == 1) || (mode && parameters_ == 2);
    }
    return report ? Step::whole : Step::wholeKey;
}

std::vector<TerminalInput> LateAnswerFilter::take(TerminalInput input, TimePoint now) {
    std::vector<TerminalInput> keys = timePassed(now);
    takeByte(input, now, keys);
    return keys;
}

void LateAnswerFilter::takeByte(TerminalInput input, TimePoint now, std::vector<TerminalInput>& keys) {
    // What is still to be read: an input that cut a sequence off is read again on its own, after
    // the Escape it may have followed.
    std::vector<TerminalInput> toRead{input};
    while (!toRead.empty()) {
        const TerminalInput next = toRead.back();
        toRead.pop_back();
        if (!reading_) {
            if (isEscape(next)) {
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
            hold(next);
            break;
        case ReportForm::Step::whole:
            forget();
            break;
        case ReportForm::Step::wholeKey:
            if (rest_) {
                // The start was dropped as a report's: what followed it was typed.
                giveBack(keys);
                keys.push_back(next);
            } else {
                keys.push_back(unnamedKeySequence());
            }
            forget();
            break;
        case ReportForm::Step::notAReport:
            giveBack(keys);
            keys.push_back(next);
            forget();
            break;
        case ReportForm::Step::cutOff:
            giveBack(keys);
            forget();
            toRead.push_back(next);
            break;
        case ReportForm::Step::cutOffAfter: {
            // The Escape was held, unless it went with the start of a string already dropped.
            std::optional<TerminalInput> lastEscape;
            if (!held_.empty() && isEscape(held_.back())) {
                lastEscape = held_.back();
                held_.pop_back();
            }
            giveBack(keys);
            forget();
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
    if (overlong_) return lastInput_ + answerByteGap;
    if (held_.empty()) return std::nullopt;
    return lastInput_ + (form_.begun() ? answerByteGap : escapeSequenceGap);
}

std::vector<TerminalInput> LateAnswerFilter::timePassed(TimePoint now) {
    const std::optional<TimePoint> end = deadline();
    if (!end || now < *end) return {};
    std::vector<TerminalInput> keys;
    if (overlong_) {
        // A long string stopped before its end: the rest is awaited however late, as after a
        // report cut off.
        held_.clear();
        overlong_ = false;
    } else if (rest_ || !form_.mayBeReport()) {
        // What followed a report already dropped was typed; a lone Escape is the Escape key, and
        // a key's sequence left unfinished is the keys it was.
        giveBack(keys);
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

void LateAnswerFilter::hold(TerminalInput input) {
    held_.push_back(input);
    if (!form_.inString() || (!overlong_ && held_.size() < longestHeldString)) return;
    // Past the bound the string is surely the terminal's. Only an Escape in it is held, since the
    // next byte decides whether it ends the string or begins something new.
    rest_ = true;
    overlong_ = true;
    held_.clear();
    if (form_.escapeInString()) held_.push_back(input);
}

void LateAnswerFilter::giveBack(std::vector<TerminalInput>& keys) {
    keys.insert(keys.end(), held_.begin(), held_.end());
    held_.clear();
}

void LateAnswerFilter::dropAndAwaitRest() {
    held_.clear();
    rest_ = true;
}

void LateAnswerFilter::forget() {
    reading_ = false;
    rest_ = false;
    overlong_ = false;
    form_ = ReportForm{};
    held_.clear();
}

} // namespace barnvent
