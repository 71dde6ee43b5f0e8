#pragma once

#include "terminal/terminal_clock.h"
#include "terminal/terminal_keys.h"

#include <chrono>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace barnvent {

// The form of a terminal's report, read a byte at a time after its Escape. A report is a control
// sequence with a private marker (?, > or =), numbers and one of the finals c, t, n, R, S or $ y
// (the device attributes, a window or cell size, a status, a cursor place, the graphics
// attributes, a mode), one without a marker that only reports give (a window report
// ESC [ 4 ; -1 ; -1 t, a cursor place ESC [ r ; c R, a status ESC [ 0 n, a mode ESC [ m ; s $ y),
// or a string: DCS (ESC P), APC (ESC _) or OSC (ESC ]), up to ESC \ or BEL. No key the terminal
// sends has any of these forms.
class ReportForm {
public:
    enum class Step {
        goesOn,      // the byte goes on with a report begun
        whole,       // the byte ends a whole report
        notAReport,  // the bytes so far with this one are a sequence of another kind, such as a key
        cutOff,      // the byte cannot be part of the report: what came before it was cut off
        cutOffAfter, // as cutOff, and the Escape just before the byte was not the report's either
    };

    // `byte` is none for input that is no byte (a key code ncurses decoded).
    Step take(std::optional<unsigned char> byte);
    // Whether more than the Escape has been read.
    bool begun() const { return state_ != State::introducer; }

private:
    enum class State { introducer, controlStart, parameters, dollar, string, stringEscape };

    Step controlByte(unsigned char byte);
    Step controlFinal(char final) const;

    State state_ = State::introducer;
    char marker_ = 0;    // ?, > or =, or 0 for none
    int parameters_ = 0; // the numbers begun so far
    bool inNumber_ = false;
    std::size_t length_ = 0;
};

// Keeps the terminal's answers out of the keys however late they come (a slow link), even a byte
// at a time: input that may be a report is held while its bytes keep coming, dropped once it is a
// whole report, and given back as keys as soon as it cannot be one. When the bytes stop for
// longer than answerByteGap, what is held is dropped as a report cut off, but for a lone Escape,
// which is the Escape key; whatever then goes on with the report's form is held once more as its
// possible rest, and is keys after all where it breaks off or its bytes stop.
class LateAnswerFilter {
public:
    using TimePoint = TerminalClock::TimePoint;
    // Longer than a slow link leaves between the pieces of one answer; short enough that the
    // Escape key, which waits as long, still answers at once to the user.
    static constexpr std::chrono::milliseconds answerByteGap{250};

    // Takes the next piece of input at `now`; returns what of the held and the new input are keys.
    std::vector<TerminalInput> take(TerminalInput input, TimePoint now);
    // The start of an answer that the questions' time cut off: dropped, its rest awaited however
    // late, since the terminal sent that before anything typed after it.
    std::vector<TerminalInput> takeCutOff(std::string_view bytes);
    // When the held input is to be judged, if no more comes: none while nothing is held.
    std::optional<TimePoint> deadline() const;
    // The time is `now`: what of the held input is keys once its gap ran out.
    std::vector<TerminalInput> timePassed(TimePoint now);
    bool holding() const { return !held_.empty(); }

private:
    void takeByte(TerminalInput input, TimePoint now, std::vector<TerminalInput>& keys);
    void start(TerminalInput escape, TimePoint now);
    void endCutOff(std::vector<TerminalInput>& keys);
    void dropAndAwaitRest();
    void forget();

    bool reading_ = false; // a report's form is being read
    bool rest_ = false;    // its start was dropped already: what is held is its possible rest
    ReportForm form_;
    std::vector<TerminalInput> held_;
    TimePoint lastInput_;
};

} // namespace barnvent
