#pragma once

#include "terminal/terminal_clock.h"
#include "terminal/terminal_keys.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace barnvent {

// The form of what a terminal sends after an Escape, read a byte at a time: one of its reports,
// the whole sequence of a key, or neither.
//
// A report is a control sequence with a private marker (?, > or =), numbers and one of the finals
// c, t, n, R, S or $ y (the device attributes, a window or cell size, a status, a cursor place,
// the graphics attributes, a mode), one without a marker that only reports give (a window report
// ESC [ 4 ; -1 ; -1 t, a cursor place ESC [ r ; c R, a status ESC [ 0 n, a mode ESC [ m ; s $ y),
// or a string: DCS (ESC P), APC (ESC _) or OSC (ESC ]), up to ESC \ or BEL however long. No key
// the terminal sends has any of these forms.
//
// Every other whole control sequence (ESC [, numbers and private bytes, intermediate bytes, a
// final) is the sequence of a key, or of a report another program switched on, that the
// terminal's description does not name: PuTTY's Home ESC [ 1 ~, xterm's modified keys
// ESC [ 1 ; 6 D, focus ESC [ I, an SGR mouse report ESC [ < 0 ; 10 ; 5 M, the paste marks
// ESC [ 200 ~, the kitty keyboard flags ESC [ ? 0 u. So are the Linux console's F1 to F5,
// ESC [ [ A to E, and SS3 sequences ESC O with numbers and a final.
class ReportForm {
public:
    enum class Step {
        goesOn,      // the byte goes on with a report or a key's sequence begun
        whole,       // the byte ends a whole report
        wholeKey,    // the byte ends the whole sequence of a key
        notAReport,  // the bytes so far with this one are keys as typed (Alt with a character)
        cutOff,      // the byte cannot be part of what was begun: it ends it, and counts on its own
        cutOffAfter, // as cutOff, and the Escape just before the byte went not with the string either
    };

    // `byte` is none for input that is no byte (a key code ncurses decoded).
    Step take(std::optional<unsigned char> byte);
    // Whether more than the Escape has been read.
    bool begun() const { return state_ != State::introducer; }
    // Whether what was read may still become a report, and not only a key's sequence.
    bool mayBeReport() const;
    bool inString() const { return state_ == State::string || state_ == State::stringEscape; }
    // Whether the last byte was an Escape inside a string, which its next byte may end.
    bool escapeInString() const { return state_ == State::stringEscape; }

private:
    enum class State {
        introducer,       // after the Escape
        controlStart,     // after ESC [
        parameters,       // numbers and private bytes
        intermediates,    // the bytes before the final
        linuxFunctionKey, // after ESC [ [
        singleShift,      // after ESC O
        string,
        stringEscape,
    };

    Step controlByte(unsigned char byte);
    Step singleShiftByte(unsigned char byte) const;
    Step stringByte(unsigned char byte);
    Step controlFinal(char final) const;
    bool reportMarker() const;

    State state_ = State::introducer;
    char marker_ = 0;    // the private byte the parameters start with (?, >, = or <), or 0
    int parameters_ = 0; // the numbers begun so far
    bool inNumber_ = false;
    bool privateLater_ = false; // a private byte (< = > ?) after the first: no report has one
    int intermediates_ = 0;
    char intermediate_ = 0; // the last intermediate byte
    std::size_t length_ = 0;
};

// Keeps the terminal's answers out of the keys however late they come (a slow link), even a byte
// at a time, and makes one key of each whole key sequence that ncurses did not decode.
//
// An Escape that no byte follows within escapeSequenceGap is the Escape key. Bytes that follow it
// sooner (a terminal sends a report or a key in one write) are held while they keep coming less
// than answerByteGap apart: a whole report is dropped, a whole key sequence is one key without a
// character, and as soon as a byte comes that neither can hold at that point (Enter, Backspace, a
// control other than a string's own ends, a byte outside a control sequence's syntax, a key code)
// every held byte comes back as the key it was, in order, then that byte. When the bytes of a
// possible report stop for longer than answerByteGap, what is held is dropped as a report cut off;
// whatever then goes on with the report's form is held once more as its possible rest, and is keys
// after all where it breaks off or its bytes stop. A string longer than longestHeldString is the
// terminal's, as no one types that much so fast: it is dropped as it comes, up to its end.
class LateAnswerFilter {
public:
    using TimePoint = TerminalClock::TimePoint;
    // Longer than a slow link leaves between the pieces of one answer.
    static constexpr std::chrono::milliseconds answerByteGap{250};
    // How soon the next byte follows an Escape that begins a sequence: the terminal sends one in a
    // single write. Shorter than a person leaves between two keys, and short enough that the
    // Escape key acts at once to the user.
    static constexpr std::chrono::milliseconds escapeSequenceGap{50};
    // The most bytes of a string held to be given back as keys.
    static constexpr std::size_t longestHeldString = 4096;

    // Takes the next piece of input at `now`; returns what of the held and the new input are keys.
    std::vector<TerminalInput> take(TerminalInput input, TimePoint now);
    // The start of an answer that the questions' time cut off: dropped, its rest awaited however
    // late, since the terminal sent that before anything typed after it.
    std::vector<TerminalInput> takeCutOff(std::string_view bytes);
    // When the held input is to be judged, if no more comes: none while nothing is held.
    std::optional<TimePoint> deadline() const;
    // The time is `now`: what of the held input is keys once its gap ran out.
    std::vector<TerminalInput> timePassed(TimePoint now);
    bool holding() const { return !held_.empty() || overlong_; }
    // How many pieces of input are held: never more than longestHeldString and a few.
    std::size_t heldCount() const { return held_.size(); }

private:
    void takeByte(TerminalInput input, TimePoint now, std::vector<TerminalInput>& keys);
    void start(TerminalInput escape, TimePoint now);
    void hold(TerminalInput input);
    void giveBack(std::vector<TerminalInput>& keys);
    void dropAndAwaitRest();
    void forget();

    bool reading_ = false;  // a report's or a key's form is being read
    bool rest_ = false;     // its start was dropped already: what is held is its possible rest
    bool overlong_ = false; // a string past longestHeldString: its bytes are dropped as they come
    ReportForm form_;
    std::vector<TerminalInput> held_;
    TimePoint lastInput_;
};

} // namespace barnvent
