#include "terminal/terminal_late_answers.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <curses.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace barnvent {
namespace {

using namespace std::chrono_literals;
using TimePoint = LateAnswerFilter::TimePoint;

constexpr TimePoint at(std::chrono::milliseconds sinceStart) {
    return TimePoint{} + sinceStart;
}

// Input that reaches the keyboard at one time: bytes, or a key code ncurses decoded.
struct Piece {
    Piece(std::chrono::milliseconds at, std::string_view text, bool up = false)
        : when(at), bytes(text), keyUp(up) {}
    std::chrono::milliseconds when;
    std::string bytes;
    bool keyUp; // the Up key's code instead of bytes
};

// The inputs as text: bytes as they are, <seq> for one whole key sequence, <key> for a key code.
std::string shown(const std::vector<TerminalInput>& inputs) {
    std::string text;
    for (const TerminalInput& input : inputs) {
        if (input == unnamedKeySequence()) {
            text += "<seq>";
        } else if (input.result == KEY_CODE_YES) {
            text += "<key>";
        } else {
            text += static_cast<char>(input.value);
        }
    }
    return text;
}

// The keys that come of the pieces fed at their times, and then of a long time without input.
std::string keysFrom(LateAnswerFilter& filter, const std::vector<Piece>& pieces) {
    std::string keys;
    for (const Piece& piece : pieces) {
        if (piece.keyUp)
            keys += shown(filter.take({KEY_CODE_YES, static_cast<unsigned>(KEY_UP)}, at(piece.when)));
        for (const char byte : piece.bytes)
            keys += shown(filter.take({OK, static_cast<unsigned char>(byte)}, at(piece.when)));
    }
    keys += shown(filter.timePassed(at(1h)));
    return keys;
}

TEST(LateAnswerFilter, DropsWhatHasTheFormOfAReportAndLetsKeysThrough) {
    const struct {
        const char* what;
        std::string_view bytes;
        std::string_view keys;
    } cases[] = {
        {"device attributes", "\x1b[?64;1;2;4;6;9;15;18;21;22c", ""},
        {"device attributes without parameters", "\x1b[?c", ""},
        {"device attributes with an empty last number", "\x1b[?62;c", ""},
        {"secondary device attributes, never asked", "\x1b[>0;136;0c", ""},
        {"tertiary device attributes", "\x1bP!|00000000\x1b\\", ""},
        {"cell size", "\x1b[6;20;10t", ""},
        {"text area size", "\x1b[4;500;800t", ""},
        {"a text area size the terminal does not know", "\x1b[4;-1;-1t", ""},
        {"text area in cells", "\x1b[8;25;80t", ""},
        {"the window's place", "\x1b[3;10;10t", ""},
        {"graphics attributes", "\x1b[?2;0;1024;768S", ""},
        {"mode report", "\x1b[?2026;2$y", ""},
        {"mode report of a standard mode", "\x1b[4;2$y", ""},
        {"cursor place", "\x1b[12;40R", ""},
        {"cursor place with a marker", "\x1b[?12;40R", ""},
        {"status", "\x1b[0n", ""},
        {"kitty graphics answer", "\x1b_Gi=31;OK\x1b\\", ""},
        {"kitty graphics error", "\x1b_Gi=31;EINVAL:bad data\x1b\\", ""},
        {"setting report", "\x1bP1$r0;1m\x1b\\", ""},
        {"version", "\x1bP>|XTerm(390)\x1b\\", ""},
        {"a colour, ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07", ""},
        {"a colour, ended by ESC \\", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\", ""},
        {"all of the answers with keys between", "a\x1b_Gi=31;OK\x1b\\b\x1b[6;20;10t\x1b[?62;4cc", "abc"},
        {"a kitty answer without its end", "\x1b_Gi=31;OK", ""},
        {"a lone Escape", "\x1b", "\x1b"},
        {"Escape then a letter (Alt+x)", "\x1bx", "\x1bx"},
        {"Escape then Enter", "\x1b\r", "\x1b\r"},
        {"Escape twice, the second starting an answer", "\x1b\x1b[?62c", "\x1b"},
        {"an answer glued to a key's sequence", "\x1bOA\x1b[?1;2c", "<seq>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateAnswerFilter filter;
        EXPECT_EQ(keysFrom(filter, {{0ms, c.bytes}}), c.keys);
        EXPECT_FALSE(filter.holding());
    }
}

TEST(LateAnswerFilter, AWholeKeySequenceNoDescriptionNamesIsOneKey) {
    const struct {
        const char* what;
        std::string_view bytes;
    } cases[] = {
        {"PuTTY's Home", "\x1b[1~"},
        {"PuTTY's End", "\x1b[4~"},
        {"an unknown key", "\x1b[25~"},
        {"a cursor key", "\x1b[A"},
        {"the Linux console's F1", "\x1b[[A"},
        {"the Linux console's F5", "\x1b[[E"},
        {"xterm's F5 under TERM=linux", "\x1b[15~"},
        {"xterm's F12 under TERM=linux", "\x1b[24~"},
        {"Ctrl+Shift+Left", "\x1b[1;6D"},
        {"a modified key with a sub-parameter", "\x1b[1:5A"},
        {"F1 in SS3", "\x1bOP"},
        {"Shift+F1 of old terminals", "\x1bO2P"},
        {"keypad Enter in SS3", "\x1bOM"},
        {"focus in", "\x1b[I"},
        {"focus out", "\x1b[O"},
        {"an SGR mouse press", "\x1b[<0;10;5M"},
        {"an SGR mouse release", "\x1b[<0;10;5m"},
        {"the start of a paste", "\x1b[200~"},
        {"the end of a paste", "\x1b[201~"},
        {"the kitty keyboard flags", "\x1b[?0u"},
        {"a marker with no report's final", "\x1b[?1;2x"},
        {"a cursor place of three numbers", "\x1b[1;2;3R"},
        {"a status of two numbers", "\x1b[1;2n"},
        {"a window size without numbers", "\x1b[t"},
        {"an intermediate byte", "\x1b[1 q"},
        {"a dollar before another final", "\x1b[1;2$x"},
        {"a minus inside a number", "\x1b[4;1-t"},
        {"a private byte after the numbers", "\x1b[1?c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateAnswerFilter filter;
        EXPECT_EQ(keysFrom(filter, {{0ms, "1"}, {0ms, c.bytes}, {0ms, "2"}}), "1<seq>2");
        EXPECT_FALSE(filter.holding());
    }
}

TEST(LateAnswerFilter, ABytesNoReportHoldsThereGivesBackEveryByteHeld) {
    // The user typed these: each held byte comes back as the key it was, in order, then the byte
    // that broke the form off, also where it begins a form of its own.
    const struct {
        const char* what;
        std::string_view bytes;
        std::string_view keys;
    } cases[] = {
        {"Esc [ 3 4 Enter", "1\x1b[34\r", "1\x1b[34\r"},
        {"Esc [ 3 4 Backspace", "\x1b[34\x7f", "\x1b[34\x7f"},
        {"Alt+] 3 4 5 Enter", "\x1b]345\r", "\x1b]345\r"},
        {"Alt+P then Enter", "\x1bP1\r", "\x1bP1\r"},
        {"Alt+_ then Backspace", "\x1b_a\x08", "\x1b_a\x08"},
        {"Alt+] then Ctrl+C", "\x1b]\x03", "\x1b]\x03"},
        {"a string with a Tab", "\x1b]2;a\tb", "\x1b]2;a\tb"},
        {"a string broken by Escape and a letter", "\x1b_Gi=31;OK\x1bq", "\x1b_Gi=31;OK\x1bq"},
        {"a string broken by an answer", "\x1b]11;x\x1b[?62c", "\x1b]11;x"},
        {"a string broken by a lone Escape", "\x1b]1\x1b\x1b", "\x1b]1\x1b\x1b"},
        {"a control sequence broken by Ctrl+C", "\x1b[?6\x03", "\x1b[?6\x03"},
        {"a control sequence broken by Escape", "\x1b[1\x1b[?62c", "\x1b[1"},
        {"a control sequence broken by a byte of UTF-8", "\x1b[1\xC3\xA9", "\x1b[1\xC3\xA9"},
        {"a number after an intermediate byte", "\x1b[1 2", "\x1b[1 2"},
        {"the Linux console's function key broken off", "\x1b[[1", "\x1b[[1"},
        {"SS3 broken by a blank", "\x1bO ", "\x1bO "},
        {"SS3 broken by Enter", "\x1bO1\r", "\x1bO1\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateAnswerFilter filter;
        EXPECT_EQ(keysFrom(filter, {{0ms, c.bytes}}), c.keys);
        EXPECT_FALSE(filter.holding());
    }
}

TEST(LateAnswerFilter, NoReportIsLongerThanItsBound) {
    // 128 bytes after the Escape is the longest a report or a key's sequence is: one byte more and
    // it is no report, and comes back as keys.
    const std::string longest = "\x1b[?" + std::string(125, '1') + "c";
    const std::string longer = "\x1b[?" + std::string(126, '1') + "c";
    const std::string longestKey = "\x1bO" + std::string(126, '1') + "P";
    const std::string longerKey = "\x1bO" + std::string(127, '1') + "P";
    const struct {
        const char* what;
        std::string bytes;
        std::string keys;
    } cases[] = {
        {"a report as long as any", longest, ""},
        {"a report one byte longer", longer, longer},
        {"a key's sequence as long as any", longestKey, "<seq>"},
        {"a key's sequence one byte longer", longerKey, longerKey},
        {"a report with a longer one just before", longer + longest, longer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateAnswerFilter filter;
        EXPECT_EQ(keysFrom(filter, {{0ms, c.bytes}}), c.keys);
    }
}

TEST(LateAnswerFilter, AStringIsDroppedWholeHoweverLong) {
    const std::string clipboard = "\x1b]52;c;" + std::string(5000, 'M') + "\x07";
    const std::string kitty = "\x1b_Gi=31;" + std::string(100000, 'A') + "\x1b\\";
    // Held, a string shorter than the bound comes back as keys where a control breaks it off; at
    // the bound it is the terminal's, and only the control is a key.
    const std::string shortOfTheBound = "\x1b]" + std::string(LateAnswerFilter::longestHeldString - 3, 'a');
    const std::string atTheBound = "\x1b]" + std::string(LateAnswerFilter::longestHeldString - 2, 'a');
    const struct {
        const char* what;
        std::vector<Piece> pieces;
        std::string keys;
    } cases[] = {
        {"a clipboard answer of 5,000 bytes between two digits",
         {{0ms, "1"}, {0ms, clipboard}, {0ms, "2"}},
         "12"},
        {"a kitty answer of 100,000 bytes", {{0ms, "1"}, {0ms, kitty}, {0ms, "2"}}, "12"},
        {"a long answer in pieces 100 ms apart",
         {{0ms, clipboard.substr(0, 3000)}, {100ms, clipboard.substr(3000)}, {200ms, "y"}},
         "y"},
        {"a long answer broken off by Ctrl+C", {{0ms, clipboard.substr(0, 4500)}, {0ms, "\x03"}}, "\x03"},
        {"a long answer broken off by Escape and an answer",
         {{0ms, clipboard.substr(0, 4500)}, {0ms, "\x1b[?62c2"}},
         "2"},
        {"a long answer broken off by Escape and a letter",
         {{0ms, clipboard.substr(0, 4500)}, {0ms, "\x1bq"}},
         "\x1bq"},
        {"a long answer whose end comes after its gap",
         {{0ms, clipboard.substr(0, 4500)}, {1s, clipboard.substr(4500)}, {2s, "y"}},
         "y"},
        {"digits typed after a long answer cut off",
         {{0ms, clipboard.substr(0, 4500)}, {1s, "12\r"}},
         "12\r"},
        {"a string one byte short of the bound, then Enter",
         {{0ms, shortOfTheBound}, {0ms, "\r"}},
         shortOfTheBound + "\r"},
        {"a string at the bound, then Enter", {{0ms, atTheBound}, {0ms, "\r"}}, "\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateAnswerFilter filter;
        EXPECT_EQ(keysFrom(filter, c.pieces), c.keys);
        EXPECT_FALSE(filter.holding());
    }
}

TEST(LateAnswerFilter, AStringHoldsNoMoreThanItsBound) {
    LateAnswerFilter filter;
    std::size_t mostHeld = 0;
    for (const char byte : "\x1b]52;c;" + std::string(1000000, 'M')) {
        EXPECT_EQ(shown(filter.take({OK, static_cast<unsigned char>(byte)}, at(0ms))), "");
        mostHeld = std::max(mostHeld, filter.heldCount());
    }
    EXPECT_LE(mostHeld, LateAnswerFilter::longestHeldString);
    EXPECT_TRUE(filter.holding()) << "the string goes on until its end";
    EXPECT_EQ(shown(filter.take({OK, 7}, at(0ms))), "");
    EXPECT_EQ(shown(filter.take({OK, 'y'}, at(0ms))), "y");
    EXPECT_FALSE(filter.holding());
}

TEST(LateAnswerFilter, HoldsAnAnswerWhileItsBytesKeepComingAndNoLonger) {
    constexpr std::string_view attributes = "\x1b[?63;1;2;4;6;9;15;16;22c";
    std::vector<Piece> byteByByte{{0ms, "a"}};
    for (std::size_t i = 0; i < attributes.size(); ++i)
        byteByByte.push_back(
            {std::chrono::milliseconds(15 * static_cast<int>(i + 1)), attributes.substr(i, 1)});
    byteByByte.push_back({600ms, "b"});
    // After the Escape and the byte that followed it at once.
    std::vector<Piece> slowBytes{{0ms, attributes.substr(0, 2)}};
    for (std::size_t i = 2; i < attributes.size(); ++i)
        slowBytes.push_back({std::chrono::milliseconds(200 * static_cast<int>(i)), attributes.substr(i, 1)});
    slowBytes.push_back({20s, "b"});
    const struct {
        const char* what;
        std::vector<Piece> pieces;
        std::string_view keys;
    } cases[] = {
        {"the device attributes a byte at a time, 15 ms apart", byteByByte, "ab"},
        {"the device attributes a byte at a time, 200 ms apart after the first two", slowBytes, "b"},
        {"the answers a second late, in four pieces 100 ms apart",
         {{0ms, "a"},
          {1000ms, "\x1b_Gi=31;OK\x1b\\\x1b[6;2"},
          {1100ms, "0;10t\x1b[4;500;80"},
          {1200ms, "0t\x1b[?64;1;2;4;6;9"},
          {1300ms, ";15;18;21;22c"},
          {1400ms, "b"}},
         "ab"},
        {"an answer cut off, digits typed after its gap", {{0ms, "\x1b[6;16"}, {1000ms, "120\r"}}, "120\r"},
        {"an answer cut off, digits typed after its gap and then nothing",
         {{0ms, "\x1b[6;16"}, {1000ms, "120"}},
         "120"},
        {"an answer cut off, a key typed slowly after its gap",
         {{0ms, "\x1b[6;16"}, {1000ms, "1"}, {2000ms, "2"}},
         "12"},
        {"the rest of an answer after its gap", {{0ms, "\x1b[?64;1"}, {1000ms, ";2;4c"}, {1100ms, "y"}}, "y"},
        {"a kitty answer without its end, a letter after its gap",
         {{0ms, "\x1b_Gi=31;OK"}, {1000ms, "y"}},
         "y"},
        {"a lone Escape, a letter after the gap", {{0ms, "\x1b"}, {300ms, "["}}, "\x1b["},
        {"Escape and a letter within the gap", {{0ms, "\x1b"}, {10ms, "x"}}, "\x1bx"},
        {"Escape and a letter after the gap", {{0ms, "\x1b"}, {100ms, "x"}}, "\x1bx"},
        {"the start of an answer broken off by a key code",
         {{0ms, "\x1b[?6"}, {10ms, "", true}, {20ms, "\x03"}},
         "\x1b[?6<key>\x03"},
        {"a lone Escape cut off by a key code", {{0ms, "\x1b"}, {10ms, "", true}}, "\x1b<key>"},
        {"1, Esc, [, 3, 4, Enter typed 150 ms apart",
         {{0ms, "1"}, {150ms, "\x1b"}, {300ms, "["}, {450ms, "3"}, {600ms, "4"}, {750ms, "\r"}},
         "1\x1b[34\r"},
        {"1, Esc, [, 3, 4, Enter typed 20 ms apart",
         {{0ms, "1"}, {20ms, "\x1b"}, {40ms, "["}, {60ms, "3"}, {80ms, "4"}, {100ms, "\r"}},
         "1\x1b[34\r"},
        {"Alt+] then 3, 4, 5, Enter 150 ms apart",
         {{0ms, "\x1b]"}, {150ms, "3"}, {300ms, "4"}, {450ms, "5"}, {600ms, "\r"}},
         "\x1b]345\r"},
        {"Alt+_ then Ctrl+C 200 ms later", {{0ms, "\x1b_"}, {200ms, "\x03"}}, "\x1b_\x03"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateAnswerFilter filter;
        EXPECT_EQ(keysFrom(filter, c.pieces), c.keys);
        EXPECT_FALSE(filter.holding());
    }
}

TEST(LateAnswerFilter, TheDeadlineIsTheGapAfterTheLastByteHeld) {
    LateAnswerFilter filter;
    EXPECT_EQ(filter.deadline(), std::nullopt);
    EXPECT_EQ(shown(filter.take({OK, 'a'}, at(0ms))), "a");
    EXPECT_EQ(filter.deadline(), std::nullopt) << "nothing is held";
    EXPECT_EQ(shown(filter.take({OK, 27}, at(100ms))), "");
    EXPECT_EQ(filter.deadline(), at(100ms) + LateAnswerFilter::escapeSequenceGap)
        << "an Escape waits only for a sequence's next byte";
    EXPECT_EQ(shown(filter.take({OK, '['}, at(120ms))), "");
    EXPECT_EQ(filter.deadline(), at(120ms) + LateAnswerFilter::answerByteGap);
    EXPECT_EQ(shown(filter.take({OK, '?'}, at(200ms))), "");
    EXPECT_EQ(filter.deadline(), at(200ms) + LateAnswerFilter::answerByteGap);
    EXPECT_EQ(shown(filter.timePassed(at(200ms) + LateAnswerFilter::answerByteGap - 1ms)), "");
    EXPECT_TRUE(filter.holding()) << "the gap has not run out";
    EXPECT_EQ(shown(filter.timePassed(at(200ms) + LateAnswerFilter::answerByteGap)), "");
    EXPECT_FALSE(filter.holding()) << "the start of a report is dropped when its gap runs out";
    EXPECT_EQ(filter.deadline(), std::nullopt);
}

TEST(LateAnswerFilter, EachWaitEndsAtItsBoundAndNotBefore) {
    // Each case at both sides of its bound: the Escape key's wait for a sequence's next byte, the
    // gap between the bytes of an answer, of a string, of a key's sequence, and of what is typed
    // after an answer cut off.
    constexpr auto escape = LateAnswerFilter::escapeSequenceGap;
    constexpr auto gap = LateAnswerFilter::answerByteGap;
    constexpr auto justBefore = 1ms;
    const struct {
        const char* what;
        std::vector<Piece> pieces;
        std::string_view keys;
    } cases[] = {
        {"an answer's next byte just within the Escape's wait",
         {{0ms, "\x1b"}, {escape - justBefore, "[?62c"}},
         ""},
        {"an answer's next byte at the end of the Escape's wait",
         {{0ms, "\x1b"}, {escape, "[?62c"}},
         "\x1b[?62c"},
        {"a key's next byte just within the Escape's wait",
         {{0ms, "\x1b"}, {escape - justBefore, "[1~"}},
         "<seq>"},
        {"a key's next byte at the end of the Escape's wait", {{0ms, "\x1b"}, {escape, "[1~"}}, "\x1b[1~"},
        {"Enter just within an answer's gap", {{0ms, "\x1b[?6"}, {gap - justBefore, "\r"}}, "\x1b[?6\r"},
        {"Enter at the end of an answer's gap", {{0ms, "\x1b[?6"}, {gap, "\r"}}, "\r"},
        {"the rest just within an answer's gap", {{0ms, "\x1b[?6"}, {gap - justBefore, "2c1"}}, "1"},
        {"Enter just within a string's gap",
         {{0ms, "\x1b]52;c;QUJD"}, {gap - justBefore, "\r"}},
         "\x1b]52;c;QUJD\r"},
        {"Enter at the end of a string's gap", {{0ms, "\x1b]52;c;QUJD"}, {gap, "\r"}}, "\r"},
        {"a key's last byte just within its gap", {{0ms, "\x1b[<0;1"}, {gap - justBefore, "0;5M"}}, "<seq>"},
        {"a key's last byte at the end of its gap", {{0ms, "\x1b[<0;1"}, {gap, "0;5M"}}, "\x1b[<0;10;5M"},
        {"after an answer cut off, its rest just within the gap",
         {{0ms, "\x1b[6;16"}, {1s, "12"}, {1s + gap - justBefore, "t"}},
         ""},
        {"after an answer cut off, keys typed with a letter at the end of the gap",
         {{0ms, "\x1b[6;16"}, {1s, "12"}, {1s + gap, "t"}},
         "12t"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateAnswerFilter filter;
        EXPECT_EQ(keysFrom(filter, c.pieces), c.keys);
        EXPECT_FALSE(filter.holding());
    }
    // A lone Escape is the Escape key once its wait has run out, and not a moment before.
    LateAnswerFilter filter;
    EXPECT_EQ(shown(filter.take({OK, 27}, at(0ms))), "");
    EXPECT_EQ(shown(filter.timePassed(at(escape - justBefore))), "");
    EXPECT_EQ(shown(filter.timePassed(at(escape))), "\x1b");
    EXPECT_FALSE(filter.holding());
}

TEST(LateAnswerFilter, AnAnswerCutOffByTheQuestionsTimeAwaitsItsRestHoweverLate) {
    const struct {
        const char* what;
        std::string_view cutOff;
        std::vector<Piece> after;
        std::string_view keys;
    } cases[] = {
        {"the rest of the attributes a minute late", "\x1b[?64;1;", {{60s, "2;4c"}, {61s, "y"}}, "y"},
        {"the rest of a kitty answer", "\x1b_Gi=3", {{10s, "1;OK\x1b\\\x1b[?62;c"}, {11s, "y"}}, "y"},
        {"digits typed instead of the rest", "\x1b[6;2", {{10s, "120\r"}}, "120\r"},
        {"a letter typed instead of the rest", "\x1b[6;2", {{10s, "y"}}, "y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateAnswerFilter filter;
        EXPECT_EQ(shown(filter.takeCutOff(c.cutOff)), "");
        EXPECT_EQ(filter.deadline(), std::nullopt) << "the rest is awaited without a time limit";
        EXPECT_EQ(keysFrom(filter, c.after), c.keys);
    }
}

TEST(ReportForm, ReadsAReportAByteAtATime) {
    using Step = ReportForm::Step;
    const struct {
        const char* what;
        std::string_view bytes; // after the Escape
        Step last;              // the step of the last byte; every one before it goes on
        bool mayBeReport;       // what the form tells just before the last byte
    } cases[] = {
        {"device attributes", "[?62;4c", Step::whole, true},
        {"a window report with unknown sizes", "[4;-1;-1t", Step::whole, true},
        {"a minus inside a number", "[4;1-t", Step::wholeKey, false},
        {"a mode report", "[?1;2$y", Step::whole, true},
        {"a dollar before another final", "[?1;2$x", Step::wholeKey, true},
        {"a string", "_Gi=31;OK\x1b\\", Step::whole, true},
        {"a string with bytes of UTF-8", "]2;\xC3\xA9\x07", Step::whole, true},
        {"a string cut off by Escape and a letter", "_G\x1bq", Step::cutOffAfter, true},
        {"a string cut off by Enter", "]2;a\r", Step::cutOff, true},
        {"a string cut off by DEL", "Pa\x7f", Step::cutOff, true},
        {"a string cut off by Ctrl+C", "]\x03", Step::cutOff, true},
        {"a sequence cut off by a control", "[?6\r", Step::cutOff, true},
        {"a sequence cut off by a byte of UTF-8", "[6;\xC3", Step::cutOff, true},
        {"a sequence cut off by DEL", "[6\x7f", Step::cutOff, true},
        {"a number after an intermediate byte", "[1 2", Step::cutOff, false},
        {"an Escape after the Escape", "\x1b", Step::cutOff, false},
        {"Alt with a letter", "y", Step::notAReport, false},
        {"Alt with a byte of UTF-8", "\xC3", Step::cutOff, false},
        {"a key with an intermediate byte (the cursor style)", "[1 q", Step::wholeKey, false},
        {"PuTTY's Home", "[1~", Step::wholeKey, true},
        {"an SGR mouse report", "[<0;10;5M", Step::wholeKey, false},
        {"the kitty keyboard flags", "[?0u", Step::wholeKey, true},
        {"the Linux console's F1", "[[A", Step::wholeKey, false},
        {"the Linux console's function key cut off", "[[\r", Step::cutOff, false},
        {"SS3 F1", "OP", Step::wholeKey, false},
        {"SS3 with a modifier", "O5P", Step::wholeKey, false},
        {"SS3 cut off by a blank", "O ", Step::cutOff, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportForm form;
        for (std::size_t i = 0; i + 1 < c.bytes.size(); ++i)
            ASSERT_EQ(form.take(static_cast<unsigned char>(c.bytes[i])), Step::goesOn) << "byte " << i;
        EXPECT_EQ(form.mayBeReport(), c.mayBeReport);
        EXPECT_EQ(form.take(static_cast<unsigned char>(c.bytes.back())), c.last);
    }
    ReportForm form;
    EXPECT_FALSE(form.begun());
    EXPECT_EQ(form.take('['), Step::goesOn);
    EXPECT_TRUE(form.begun());
    EXPECT_EQ(form.take(std::nullopt), Step::cutOff) << "a key code cuts a report off";
    ReportForm string;
    EXPECT_EQ(string.take(']'), Step::goesOn);
    EXPECT_EQ(string.take(27), Step::goesOn);
    EXPECT_TRUE(string.escapeInString());
    EXPECT_EQ(string.take(std::nullopt), Step::cutOffAfter) << "a key code after a string's Escape";
}

} // namespace
} // namespace barnvent
