// The answer filter driven as the keyboard drives it: the start of an answer cut off at the end of
// the questions first, then bytes and key codes at the times they come, and the filter asked
// again whenever the keyboard wakes. Whatever comes, it must hold:
// - nothing comes out that was not put in, and what comes out keeps the order it came in;
// - a key code, and every control byte but Escape and BEL (Enter, Backspace, Ctrl+C, Ctrl+Z...),
//   comes out at once with nothing left held: no report contains one, and Ctrl+C ends the program
//   wherever it comes; what was held (and not yet due) comes out with it, just before it, as the
//   keys it was;
// - until the first Escape, every key comes out at once, as it came;
// - an Escape that comes while nothing is held or awaited, with nothing after it until the
//   filter lets it go, comes out: it is the Escape key;
// - a whole string the terminal sends (OSC, DCS or APC, of any length) in one piece never comes
//   out, wherever it comes;
// - what is held is bounded: no call gives back more than two holds of a report's length;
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
//   0xC0 - 0xFE  a whole string: OSC ended by BEL, OSC, DCS or APC ended by ST, by the byte's
//                distance from 0xC0, modulo 4; the next byte gives its body's length (see
//                stringLength). The body is a printable byte that the input has nowhere else, so
//                that any of it coming out is seen; where the input has every one, no string.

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
// The longest report the filter keeps whole is a few thousand bytes; a call gives back at most
// what it held and what it then began to hold, so a call giving back more held without bound.
constexpr std::size_t mostGivenBackAtOnce = 10000;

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

// A whole string of the terminal's, as it sends one, around `body`.
std::string terminalString(unsigned which, std::string_view body) {
    static constexpr std::array<std::string_view, 4> introducers{"\x1b]", "\x1b]", "\x1bP", "\x1b_"};
    std::string bytes(introducers[which % introducers.size()]);
    bytes += body;
    bytes += which % introducers.size() == 0 ? "\x07" : "\x1b\\";
    return bytes;
}

// A printable byte the input has nowhere, if there is one.
std::optional<unsigned char> absentByte(const std::uint8_t* data, std::size_t size) {
    std::array<bool, 256> present{};
    for (std::size_t i = 0; i < size; ++i) present[data[i]] = true;
    for (unsigned byte = '!'; byte <= '~'; ++byte) {
        if (!present[byte]) return static_cast<unsigned char>(byte);
    }
    return std::nullopt;
}

class FilterRun {
public:
    explicit FilterRun(std::optional<unsigned char> stringBody) : stringBody_(stringBody) {}

    // A whole string of the terminal's, in one piece, its body `length` bytes long.
    void terminalStringOf(unsigned which, std::size_t length) {
        if (!stringBody_) return;
        for (const char byte : terminalString(which, std::string(length, static_cast<char>(*stringBody_))))
            take({OK, static_cast<unsigned char>(byte)});
    }

    void cutOff(const std::string& bytes) {
        for (const char byte : bytes) given_.push_back({OK, static_cast<unsigned char>(byte)});
        cutOffAnything_ = !bytes.empty();
        cameOut(filter_.takeCutOff(bytes));
        // The filter reads a cut-off answer as of the clock's start, long before now.
        checkHold(false);
    }

    void take(TerminalInput input) {
        const std::optional<TimePoint> deadline = filter_.deadline();
        const bool holding = filter_.holding();
        const bool holdingInTime = holding && deadline && *deadline > now_;
        const bool escape = input == TerminalInput{OK, escapeByte};
        given_.push_back(input);
        escapeSeen_ = escapeSeen_ || escape;
        const std::vector<TerminalInput> keys = filter_.take(input, now_);
        lastInput_ = now_;
        cameOut(keys);
        if (loneEscape_ && !holdingInTime) {
            require(!keys.empty() && keys.front() == TerminalInput{OK, escapeByte},
                    "an Escape with nothing after it in time did not come out");
        }
        loneEscape_ = escape && !holding && !deadline;
        if (loneEscape_ && !filter_.holding()) {
            require(!keys.empty() && keys.back() == input, "an Escape was dropped at once");
            loneEscape_ = false;
        }
        if (!escapeSeen_ && !cutOffAnything_) {
            require(keys == std::vector<TerminalInput>{input},
                    "a key before any Escape did not come out as it came");
        }
        if (endsEveryHold(input)) {
            require(!keys.empty() && keys.back() == input,
                    "a key code or a control byte did not come out at once");
            require(!filter_.holding(), "input is still held after a key that no report contains");
            // What was held is the input just before this one, however much of it.
            const bool heldCameOut =
                keys.size() >= 2 &&
                std::equal(keys.begin(), keys.end(), given_.end() - static_cast<std::ptrdiff_t>(keys.size()));
            if (holdingInTime)
                require(heldCameOut, "input held was lost when a key that no report contains came");
        }
        checkHold(true);
    }

    void pass(milliseconds time, bool wake) {
        now_ += time;
        if (!wake) return;
        judge(filter_.timePassed(now_));
        checkHold(true);
    }

    // A quiet longer than any hold waits: nothing may be held after it.
    void quiet() {
        now_ = std::max(now_, lastInput_ + LateAnswerFilter::answerByteGap);
        judge(filter_.timePassed(now_));
        require(!filter_.holding() && !filter_.deadline(), "input is still held after a long quiet");
    }

private:
    // The keys of held input judged once its time passed.
    void judge(const std::vector<TerminalInput>& keys) {
        cameOut(keys);
        if (!loneEscape_ || filter_.holding()) return;
        require(!keys.empty() && keys.back() == TerminalInput{OK, escapeByte},
                "an Escape with nothing after it did not come out once its time passed");
        loneEscape_ = false;
    }

    // What came out is the input given, in order, with some of it left out.
    void cameOut(const std::vector<TerminalInput>& keys) {
        require(keys.size() <= mostGivenBackAtOnce, "one call gave back more than a report can hold");
        for (const TerminalInput& key : keys) {
            require(!stringBody_ || !(key == TerminalInput{OK, *stringBody_}),
                    "part of a whole string the terminal sent came out as keys");
            while (matched_ < given_.size() && !(given_[matched_] == key)) ++matched_;
            require(matched_ < given_.size(), "a key came out that was not given, or out of order, or twice");
            ++matched_;
        }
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

    std::optional<unsigned char> stringBody_;
    LateAnswerFilter filter_;
    std::vector<TerminalInput> given_;
    std::size_t matched_ = 0;
    // Any time after the start of the clock: the filter reads a cut-off answer as of that start.
    TimePoint now_ = TimePoint{} + std::chrono::hours(1);
    TimePoint lastInput_ = now_;
    bool escapeSeen_ = false;
    bool cutOffAnything_ = false;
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
            run.terminalStringOf(what - firstString, stringLength(data[at++]));
        }
    }
    run.quiet();
    return 0;
}
