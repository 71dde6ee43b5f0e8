#include "terminal/terminal_late_answers.h"

#include <chrono>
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
    std::chrono::milliseconds when;
    std::string_view bytes;
    bool keyUp = false; // the Up key's code instead of bytes
};

std::string shown(const std::vector<TerminalInput>& inputs) {
    std::string text;
    for (const TerminalInput& input : inputs) {
        text += input.result == KEY_CODE_YES ? std::string("<key>")
                                             : std::string(1, static_cast<char>(input.value));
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
        {"an unknown key's sequence", "\x1b[25~", "\x1b[25~"},
        {"a cursor key's sequence", "\x1b[A", "\x1b[A"},
        {"a modified key's sequence", "\x1b[1;5A", "\x1b[1;5A"},
        {"a sequence with a marker of no report's final", "\x1b[?1;2x", "\x1b[?1;2x"},
        {"a cursor place of three numbers", "\x1b[1;2;3R", "\x1b[1;2;3R"},
        {"a status of two numbers", "\x1b[1;2n", "\x1b[1;2n"},
        {"a window report without numbers", "\x1b[t", "\x1b[t"},
        {"a string end broken by a letter", "\x1b_Gi=31;OK\x1bq", "\x1bq"},
        {"Escape twice, the second starting an answer", "\x1b\x1b[?62c", "\x1b"},
        {"an answer glued to a key's sequence", "\x1bOA\x1b[?1;2c", "\x1bOA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateAnswerFilter filter;
        EXPECT_EQ(keysFrom(filter, {{0ms, c.bytes}}), c.keys);
        EXPECT_FALSE(filter.holding());
    }
}

TEST(LateAnswerFilter, NoReportIsLongerThanItsBound) {
    // A control sequence longer than any report is no report: it comes back as keys.
    const std::string longSequence = "\x1b[?" + std::string(200, '1') + "c";
    LateAnswerFilter filter;
    EXPECT_EQ(keysFrom(filter, {{0ms, longSequence}}), longSequence);
    // A string longer than any report is dropped without waiting for its end.
    const std::string longString = "\x1b_G" + std::string(5000, 'A');
    EXPECT_EQ(keysFrom(filter, {{0ms, longString}, {0ms, "y"}}), std::string(5000 - 4096 + 1, 'A') + "y");
}

TEST(LateAnswerFilter, HoldsAnAnswerWhileItsBytesKeepComingAndNoLonger) {
    constexpr std::string_view attributes = "\x1b[?63;1;2;4;6;9;15;16;22c";
    std::vector<Piece> byteByByte{{0ms, "a"}};
    for (std::size_t i = 0; i < attributes.size(); ++i)
        byteByByte.push_back(
            {std::chrono::milliseconds(15 * static_cast<int>(i + 1)), attributes.substr(i, 1)});
    byteByByte.push_back({600ms, "b"});
    std::vector<Piece> slowBytes;
    for (std::size_t i = 0; i < attributes.size(); ++i)
        slowBytes.push_back({std::chrono::milliseconds(200 * static_cast<int>(i)), attributes.substr(i, 1)});
    slowBytes.push_back({20s, "b"});
    const struct {
        const char* what;
        std::vector<Piece> pieces;
        std::string_view keys;
    } cases[] = {
        {"the device attributes a byte at a time, 15 ms apart", byteByByte, "ab"},
        {"the device attributes a byte at a time, 200 ms apart", slowBytes, "b"},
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
        {"Escape and a letter within the gap", {{0ms, "\x1b"}, {100ms, "x"}}, "\x1bx"},
        {"an answer cut off by a key code",
         {{0ms, "\x1b[?6"}, {10ms, "", true}, {20ms, "\x03"}},
         "<key>\x03"},
        {"a lone Escape cut off by a key code", {{0ms, "\x1b"}, {10ms, "", true}}, "\x1b<key>"},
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
    EXPECT_EQ(filter.deadline(), at(100ms) + LateAnswerFilter::answerByteGap);
    EXPECT_EQ(shown(filter.take({OK, '['}, at(200ms))), "");
    EXPECT_EQ(filter.deadline(), at(200ms) + LateAnswerFilter::answerByteGap);
    EXPECT_EQ(shown(filter.timePassed(at(200ms) + LateAnswerFilter::answerByteGap - 1ms)), "");
    EXPECT_TRUE(filter.holding()) << "the gap has not run out";
    EXPECT_EQ(shown(filter.timePassed(at(200ms) + LateAnswerFilter::answerByteGap)), "");
    EXPECT_FALSE(filter.holding()) << "the start of a report is dropped when its gap runs out";
    EXPECT_EQ(filter.deadline(), std::nullopt);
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
    } cases[] = {
        {"device attributes", "[?62;4c", Step::whole},
        {"a window report with unknown sizes", "[4;-1;-1t", Step::whole},
        {"a minus inside a number", "[4;1-", Step::notAReport},
        {"a mode report", "[?1;2$y", Step::whole},
        {"a dollar before another final", "[?1;2$x", Step::notAReport},
        {"a string", "_Gi=31;OK\x1b\\", Step::whole},
        {"a string with bytes of UTF-8", "]2;\xC3\xA9\x07", Step::whole},
        {"a string cut off by Escape and a letter", "_G\x1bq", Step::cutOffAfter},
        {"a sequence cut off by a control", "[?6\r", Step::cutOff},
        {"a sequence cut off by a byte of UTF-8", "[6;\xC3", Step::cutOff},
        {"an Escape after the Escape", "\x1b", Step::cutOff},
        {"Alt with a letter", "y", Step::notAReport},
        {"a key with an intermediate byte (the cursor style)", "[1 ", Step::notAReport},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportForm form;
        for (std::size_t i = 0; i + 1 < c.bytes.size(); ++i)
            ASSERT_EQ(form.take(static_cast<unsigned char>(c.bytes[i])), Step::goesOn) << "byte " << i;
        EXPECT_EQ(form.take(static_cast<unsigned char>(c.bytes.back())), c.last);
    }
    ReportForm form;
    EXPECT_FALSE(form.begun());
    EXPECT_EQ(form.take('['), Step::goesOn);
    EXPECT_TRUE(form.begun());
    EXPECT_EQ(form.take(std::nullopt), Step::cutOff) << "a key code cuts a report off";
}

} // namespace
} // namespace barnvent
