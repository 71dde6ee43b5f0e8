// The answer filter driven as the keyboard drives it: the start of an answer cut off at the end of
// the questions first, then bytes and key codes at the times they come, and the filter asked
// again whenever the keyboard wakes. Whatever comes, it must hold:
// - nothing comes out that was not put in, and what comes out keeps the order it came in; but
//   for the key of a whole key sequence (unnamedKeySequence), which stands for the sequence's
//   bytes from its Escape, and comes out with its last byte and never of time passing;
// - a key code, and every control byte but Escape and BEL (Enter, Backspace, Ctrl+C, Ctrl+Z...),
//   comes out at once with nothing left held: no report contains one, and Ctrl+C ends the program
//   wherever it comes; what was held (and not yet due) comes out with it, just before it, as the
//   keys it was, every piece that heldCount counted;
// - until the first Escape, every key comes out at once, as it came;
// - an Escape that comes while nothing is held or awaited, with nothing after it until the
//   filter lets it go, comes out: it is the Escape key, let go escapeSequenceGap after it (where
//   no answer's rest can be awaited: there it may begin the rest's end);
// - a whole string the terminal sends (OSC, DCS or APC, of any length) in one piece never comes
//   out, wherever it comes, and a whole key sequence in one piece never types its final byte;
// - what is held is bounded: never more than longestHeldString pieces and a few, and no call
//   gives back more than two such holds;
// - held input has a time to be judged, no later than answerByteGap after the input it waits on,
//   and never one already past when the call that judges it returns;
// - after a long enough quiet nothing is held.
//
// The input: its first byte says how long the answer cut off is, in bytes from its Escape (none
// for 0), and those after the Escape follow. Then each byte is typed at the current time, but
// for 0xFF, which with the byte after it stands for:
//   0xFF         the byte 0xFF itself;
//   0x00 - 0x3F  that many milliseconds passing;
//   0x40 - 0x7F  16 ms times the byte's distance from 0x40 passing, and the keyboard waking then;
//   0x80 - 0xBF  a key code ncurses decoded (KEY_MIN + the byte's distance from 0x80);
//   0xC0 - 0xFE  by the byte's distance from 0xC0, modulo 5: a whole string (OSC ended by BEL,
//                OSC, DCS or APC ended by ST) whose body's length the next byte gives (see
//                stringLength), or a whole key sequence ESC [ 1 ; N F with N the next byte. The
//                body and F are a byte from @ to ~ that the input has nowhere else, so that any
//                of it coming out is seen; where the input has every one, neither comes.

#include "terminal/terminal_keys.h"
#include "terminal/terminal_late_answers.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <curses.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace barnvent {
namespace {

using TimePoint = LateAnswerFilter::TimePoint;
using std::chrono::milliseconds;

constexpr unsigned char escapeByte = 27;
constexpr unsigned char bellByte = 7;
constexpr unsigned char deleteByte = 127;
constexpr unsigned char mark = 0xFF;
constexpr unsigned char firstWake = 0x40;
constexpr unsigned char firstKeyCode = 0x80;
constexpr unsigned char firstString = 0xC0;
constexpr milliseconds wakeStep{16};
// The most pieces the filter holds: "longestHeldString and a few".
constexpr std::size_t mostHeld = LateAnswerFilter::longestHeldString + 8;
// A call gives back at most what it held, and what it then began to hold and gave back too.
constexpr std::size_t mostGivenBackAtOnce = 2 * mostHeld + 1;

// The length of a string's body that `byte` stands for: up to 191 that many bytes, from 192 to
// 254 four bytes a step on either side of a long report's 4096 (4096 at 223), and for 255 one
// longer than any hold.
std::size_t stringLength(std::uint8_t byte) {
    constexpr std::uint8_t firstNearLongest = 192;
    constexpr std::uint8_t atLongest = 223;
    constexpr std::size_t longest = 4096;
    constexpr std::size_t step = 4;
    constexpr std::size_t longerThanAnyHold = 12000;
    if (byte < firstNearLongest) return byte;
    if (byte == 255) return longerThanAnyHold;
    return byte >= atLongest ? longest + step * static_cast<std::size_t>(byte - atLongest)
                             : longest - step * static_cast<std::size_t>(atLongest - byte);
}

bool endsEveryHold(TerminalInput input) {
    if (input.result != OK) return true;
    return (input.value < 0x20 && input.value != escapeByte && input.value != bellByte) ||
           input.value == deleteByte;
}

// What the terminal sends in one piece: a whole string around a body of `length` times `tracer`,
// or a whole key sequence with the number `number` and the final `tracer`.
std::string terminalPiece(unsigned which, std::uint8_t number, unsigned char tracer) {
    static constexpr std::array<std::string_view, 4> introducers{"\x1b]", "\x1b]", "\x1bP", "\x1b_"};
    if (which % 5 == 4) return "\x1b[1;" + std::to_string(number) + static_cast<char>(tracer);
    std::string bytes(introducers[which % 5]);
    bytes += std::string(stringLength(number), static_cast<char>(tracer));
    bytes += which % 5 == 0 ? "\x07" : "\x1b\\";
    return bytes;
}

// A byte from @ to ~ (a final of a control sequence, and printable) the input has nowhere.
std::optional<unsigned char> absentByte(const std::uint8_t* data, std::size_t size) {
    std::array<bool, 256> present{};
    for (std::size_t i = 0; i < size; ++i) present[data[i]] = true;
    for (unsigned byte = '@'; byte <= '~'; ++byte) {
        if (!present[byte]) return static_cast<unsigned char>(byte);
    }
    return std::nullopt;
}

class FilterRun {
public:
    explicit FilterRun(std::optional<unsigned char> tracer) : tracer_(tracer) {}

    // A whole string or key sequence, in one piece.
    void terminalSends(unsigned which, std::uint8_t number) {
        if (!tracer_) return;
        for (const char byte : terminalPiece(which, number, *tracer_))
            take({OK, static_cast<unsigned char>(byte)});
    }

    void cutOff(const std::string& bytes) {
        for (const char byte : bytes) given_.push_back({OK, static_cast<unsigned char>(byte)});
        cutOffAnything_ = !bytes.empty();
        restMayBeAwaited_ = cutOffAnything_;
        cameOut(filter_.takeCutOff(bytes), true);
        // The filter reads a cut-off answer as of the clock's start, long before now.
        checkHold(false);
    }

    void take(TerminalInput input) {
        // The filter as this input finds it.
        const std::optional<TimePoint> deadline = filter_.deadline();
        const bool holding = filter_.holding();
        const bool holdingInTime = holding && deadline && *deadline > now_;
        const std::size_t held = filter_.heldCount();
        given_.push_back(input);
        escapeSeen_ = escapeSeen_ || input == TerminalInput{OK, escapeByte};
        const std::vector<TerminalInput> keys = filter_.take(input, now_);
        lastInput_ = now_;
        cameOut(keys, true);
        // Held input whose time ran out may have been dropped as a report cut off.
        if (holding && !holdingInTime) restMayBeAwaited_ = true;
        if (std::find(keys.begin(), keys.end(), unnamedKeySequence()) != keys.end()) {
            require(keys.back() == unnamedKeySequence() && input.result == OK,
                    "the key of a key sequence came out other than with the sequence's last byte");
        }
        checkEscapes(input, keys, holdingInTime, !holding && !deadline);
        if (!escapeSeen_ && !cutOffAnything_) {
            require(keys == std::vector<TerminalInput>{input},
                    "a key before any Escape did not come out as it came");
        }
        if (endsEveryHold(input))
            checkHoldEnded(input, keys, holdingInTime ? held : std::optional<std::size_t>{});
        checkHold(true);
    }

    void pass(milliseconds time, bool wake) {
        now_ += time;
        if (!wake) return;
        judge(filter_.holding(), filter_.heldCount(), filter_.timePassed(now_));
        checkHold(true);
    }

    // A quiet longer than any hold waits: nothing may be held after it.
    void quiet() {
        now_ = std::max(now_, lastInput_ + LateAnswerFilter::answerByteGap);
        judge(filter_.holding(), filter_.heldCount(), filter_.timePassed(now_));
        require(!filter_.holding() && !filter_.deadline(), "input is still held after a long quiet");
    }

private:
    // An Escape left alone comes out, soon; `idle`: nothing was held or awaited before `input`.
    void checkEscapes(TerminalInput input, const std::vector<TerminalInput>& keys, bool holdingInTime,
                      bool idle) {
        if (loneEscape_ && !holdingInTime) {
            require(!keys.empty() && keys.front() == TerminalInput{OK, escapeByte},
                    "an Escape with nothing after it in time did not come out");
        }
        loneEscape_ = input == TerminalInput{OK, escapeByte} && idle;
        if (loneEscape_ && !filter_.holding()) {
            require(!keys.empty() && keys.back() == input, "an Escape was dropped at once");
            loneEscape_ = false;
        }
        if (loneEscape_ && !restMayBeAwaited_) {
            const std::optional<TimePoint> due = filter_.deadline();
            require(due && *due <= now_ + LateAnswerFilter::escapeSequenceGap,
                    "the Escape key waits longer than a key's sequence leaves between its bytes");
        }
    }

    // `input` is one that no report holds: it and what was held before it (`heldInTime` pieces,
    // where their time had not run out) come out at once, and nothing stays held.
    void checkHoldEnded(TerminalInput input, const std::vector<TerminalInput>& keys,
                        std::optional<std::size_t> heldInTime) {
        restMayBeAwaited_ = false; // such a key ends whatever was read, a rest awaited too
        require(!keys.empty() && keys.back() == input,
                "a key code or a control byte did not come out at once");
        require(!filter_.holding(), "input is still held after a key that no report contains");
        if (!heldInTime) return;
        // What was held is the input just before this one.
        const bool heldCameOut =
            keys.size() == *heldInTime + 1 &&
            std::equal(keys.begin(), keys.end(), given_.end() - static_cast<std::ptrdiff_t>(keys.size()));
        require(heldCameOut, "input held was lost when a key that no report contains came");
    }

    // The keys of held input judged once its time passed, where `held` pieces were held before
    // (`wasHolding`: or a string dropped as it came).
    void judge(bool wasHolding, std::size_t held, const std::vector<TerminalInput>& keys) {
        cameOut(keys, false);
        // A hold let go with less given back than it held: a report cut off was dropped.
        if (wasHolding && !filter_.holding() && keys.size() < std::max<std::size_t>(held, 1)) {
            restMayBeAwaited_ = true;
        }
        if (!loneEscape_ || filter_.holding()) return;
        require(!keys.empty() && keys.back() == TerminalInput{OK, escapeByte},
                "an Escape with nothing after it did not come out once its time passed");
        loneEscape_ = false;
    }

    // What came out is the input given, in order, with some of it left out, and a key sequence's
    // key in place of the sequence where `sequencesMayEnd`.
    void cameOut(const std::vector<TerminalInput>& keys, bool sequencesMayEnd) {
        require(keys.size() <= mostGivenBackAtOnce, "one call gave back more than a report can hold");
        for (const TerminalInput& key : keys) {
            require(!tracer_ || !(key == TerminalInput{OK, *tracer_}),
                    "part of a whole string or key sequence the terminal sent came out as keys");
            const bool sequence = key == unnamedKeySequence();
            require(!sequence || sequencesMayEnd, "time passing made the key of a key sequence");
            // A sequence's key stands for its bytes from the Escape it began with.
            const TerminalInput first = sequence ? TerminalInput{OK, escapeByte} : key;
            while (matched_ < given_.size() && !(given_[matched_] == first)) ++matched_;
            require(matched_ < given_.size(), "a key came out that was not given, or out of order, or twice");
            ++matched_;
        }
        require(filter_.heldCount() <= mostHeld, "more is held than the longest string held and a few");
    }

    // `judgedNow`: the filter was just asked at now_, so what is due by now_ is judged.
    void checkHold(bool judgedNow) {
        const std::optional<TimePoint> deadline = filter_.deadline();
        if (filter_.holding()) require(deadline.has_value(), "input is held without a time to judge it");
        if (!deadline) return;
        require(*deadline <= lastInput_ + LateAnswerFilter::answerByteGap,
                "held input waits longer than the gap between an answer's bytes");
        if (judgedNow) require(*deadline > now_, "held input is still held after its time ran out");
    }

    // The byte of the terminal's strings and the final of its key sequences.
    std::optional<unsigned char> tracer_;
    LateAnswerFilter filter_;
    std::vector<TerminalInput> given_;
    std::size_t matched_ = 0;
    // Any time after the start of the clock: the filter reads a cut-off answer as of that start.
    TimePoint now_ = TimePoint{} + std::chrono::hours(1);
    TimePoint lastInput_ = now_;
    bool escapeSeen_ = false;
    bool cutOffAnything_ = false;
    // The start of a report may have been dropped, its rest awaited (the filter does not say).
    bool restMayBeAwaited_ = false;
    // The last input was an Escape taken while nothing was held or awaited, and it is held.
    bool loneEscape_ = false;
};

} // namespace
} // namespace barnvent

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace barnvent;
    FilterRun run(absentByte(data, size));
    std::size_t at = 0;
    std::string cut;
    if (size > 0) {
        const std::size_t after = data[at++];
        if (after > 0) cut += static_cast<char>(escapeByte);
        for (std::size_t i = 1; i < after && at < size; ++i) cut += static_cast<char>(data[at++]);
    }
    run.cutOff(cut);
    while (at < size) {
        const std::uint8_t byte = data[at++];
        if (byte != mark || at == size) {
            run.take({OK, byte});
            continue;
        }
        const std::uint8_t what = data[at++];
        if (what == mark) {
            run.take({OK, mark});
        } else if (what < firstWake) {
            run.pass(milliseconds{what}, false);
        } else if (what < firstKeyCode) {
            run.pass(wakeStep * (what - firstWake), true);
        } else if (what < firstString) {
            run.take({KEY_CODE_YES, static_cast<unsigned>(KEY_MIN) + (what - firstKeyCode)});
        } else if (at < size) {
            run.terminalSends(what - firstString, data[at++]);
        }
    }
    run.quiet();
    return 0;
}
