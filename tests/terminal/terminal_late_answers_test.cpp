#include "terminal/terminal_late_answers.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace barnvent {
namespace {

std::vector<TerminalInput> inputsOf(std::string_view bytes) {
    std::vector<TerminalInput> inputs;
    for (const char byte : bytes) inputs.push_back({OK, static_cast<unsigned char>(byte)});
    return inputs;
}

// The characters that come out as keys, the input fed all at once and then paused.
std::string keysFrom(LateAnswerFilter& filter, const std::vector<TerminalInput>& inputs) {
    std::string keys;
    const auto add = [&keys](const std::vector<TerminalInput>& out) {
        for (const TerminalInput& input : out) {
            keys += input.result == KEY_CODE_YES ? std::string("<key>")
                                                 : std::string(1, static_cast<char>(input.value));
        }
    };
    for (const TerminalInput& input : inputs) add(filter.take(input));
    add(filter.inputPaused());
    return keys;
}

TEST(LateAnswerFilter, DropsEveryAnswerTheTerminalGivesAndLetsKeysThrough) {
    const struct {
        const char* what;
        std::string_view bytes;
        std::string_view keys;
    } cases[] = {
        {"device attributes", "\x1b[?64;1;2;4;6;9;15;18;21;22c", ""},
        {"device attributes without parameters", "\x1b[?c", ""},
        {"cell size", "\x1b[6;20;10t", ""},
        {"text area size", "\x1b[4;500;800t", ""},
        {"text area in cells", "\x1b[8;25;80t", ""},
        {"graphics attributes", "\x1b[?2;0;1024;768S", ""},
        {"mode report", "\x1b[?2026;2$y", ""},
        {"kitty graphics answer", "\x1b_Gi=31;OK\x1b\\", ""},
        {"kitty graphics error", "\x1b_Gi=31;EINVAL:bad data\x1b\\", ""},
        {"setting report", "\x1bP1$r0;1m\x1b\\", ""},
        {"version", "\x1bP>|XTerm(390)\x1b\\", ""},
        {"all of the answers with keys between", "a\x1b_Gi=31;OK\x1b\\b\x1b[6;20;10t\x1b[?62;4cc", "abc"},
        {"a lone Escape", "\x1b", "\x1b"},
        {"Escape then a letter (Alt+x)", "\x1bx", "\x1bx"},
        {"an unknown key's sequence", "\x1b[25~", "\x1b[25~"},
        {"a window report of another kind", "\x1b[3;10;10t", "\x1b[3;10;10t"},
        {"secondary attributes are no answer asked", "\x1b[>1;2c", "\x1b[>1;2c"},
        {"a string that is no answer", "\x1b_Xyz", "\x1b_Xyz"},
        {"a broken string end", "\x1b_Gi=31;OK\x1bq", "\x1b_Gi=31;OK\x1bq"},
        {"Escape twice, the second starting an answer", "\x1b\x1b[?62c", "\x1b"},
        {"an answer glued to a key's sequence", "\x1bOA\x1b[?1;2c", "\x1bOA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LateAnswerFilter filter;
        EXPECT_EQ(keysFrom(filter, inputsOf(c.bytes)), c.keys);
        EXPECT_FALSE(filter.holding());
    }
}

TEST(LateAnswerFilter, HoldsTheStartOfAnAnswerUntilItsRestOrUntilGivenUp) {
    LateAnswerFilter filter;
    EXPECT_EQ(keysFrom(filter, inputsOf("\x1b[?64;")), "");
    EXPECT_TRUE(filter.holding());
    EXPECT_EQ(keysFrom(filter, inputsOf("4c")), "") << "the rest of the answer came later";
    EXPECT_FALSE(filter.holding());

    EXPECT_EQ(keysFrom(filter, inputsOf("\x1b[6;2")), "");
    std::string given;
    for (const TerminalInput& input : filter.giveUp()) given += static_cast<char>(input.value);
    EXPECT_EQ(given, "\x1b[6;2") << "nothing more came: the held input is keys";
    EXPECT_FALSE(filter.holding());
}

TEST(LateAnswerFilter, AKeyOfItsOwnEndsAHeldAnswer) {
    LateAnswerFilter filter;
    std::vector<TerminalInput> inputs = inputsOf("\x1b[?6");
    inputs.push_back({KEY_CODE_YES, static_cast<unsigned>(KEY_UP)});
    inputs.push_back({OK, 3});
    EXPECT_EQ(keysFrom(filter, inputs), "\x1b[?6<key>\x03");
    EXPECT_FALSE(filter.holding());
}

TEST(AnswerShape, TellsUnfinishedWholeAndNone) {
    EXPECT_EQ(answerShape(""), AnswerShape::unfinished);
    EXPECT_EQ(answerShape("["), AnswerShape::unfinished);
    EXPECT_EQ(answerShape("[?1;2"), AnswerShape::unfinished);
    EXPECT_EQ(answerShape("[?1;2c"), AnswerShape::whole);
    EXPECT_EQ(answerShape("[?1;2cx"), AnswerShape::none);
    EXPECT_EQ(answerShape("[6"), AnswerShape::unfinished);
    EXPECT_EQ(answerShape("[6;"), AnswerShape::unfinished);
    EXPECT_EQ(answerShape("[6~"), AnswerShape::none);
    EXPECT_EQ(answerShape("P1$"), AnswerShape::unfinished);
    EXPECT_EQ(answerShape("P1$rm\x1b"), AnswerShape::unfinished);
    EXPECT_EQ(answerShape("P2$r"), AnswerShape::none);
    EXPECT_EQ(answerShape("_G" + std::string(600, 'A')), AnswerShape::none) << "longer than any answer";
}

} // namespace
} // namespace barnvent
