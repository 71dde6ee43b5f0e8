#include "terminal/terminal_answers.h"
#include "terminal/terminal_picture_mode.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

TerminalAnswers answers(bool attributes, bool sixel, bool kitty, int cellW, int cellH, int areaW, int areaH,
                        std::string typed = {}, std::string unfinished = {}) {
    return {attributes, sixel, kitty, cellW, cellH, areaW, areaH, std::move(typed), std::move(unfinished)};
}

TEST(ParseTerminalAnswers, ReadsWhatEachTerminalSays) {
    struct Case {
        const char* terminal;
        std::string_view bytes;
        TerminalAnswers expected;
    };
    const Case cases[] = {
        {"xterm without Sixel", "\x1b[?64;1;2;6;9;15;18;21;22c", answers(true, false, false, 0, 0, 0, 0)},
        {"xterm -ti vt340", "\x1b[6;13;6t\x1b[4;325;480t\x1b[?64;1;2;4;6;9;15;18;21;22c",
         answers(true, true, false, 6, 13, 480, 325)},
        {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[4;500;800t\x1b[?62;c",
         answers(true, false, true, 10, 20, 800, 500)},
        {"foot", "\x1b[6;17;8t\x1b[4;425;640t\x1b[?62;4;22c", answers(true, true, false, 8, 17, 640, 425)},
        {"WezTerm with kitty graphics on",
         "\x1b_Gi=31;OK\x1b\\\x1b[6;22;11t\x1b[4;550;880t\x1b[?65;4;6;18;22c",
         answers(true, true, true, 11, 22, 880, 550)},
        {"kitty graphics refused", "\x1b_Gi=31;EINVAL:bad\x1b\\\x1b[?62;c",
         answers(true, false, false, 0, 0, 0, 0)},
        {"a graphics answer to another image", "\x1b_Gi=7;OK\x1b\\\x1b[?62;c",
         answers(true, false, false, 0, 0, 0, 0)},
        {"answer ended by BEL", "\x1b_Gi=31;OK\x07\x1b[?62;c", answers(true, false, true, 0, 0, 0, 0)},
        {"only the attributes, 4 as the class", "\x1b[?4;6c", answers(true, false, false, 0, 0, 0, 0)},
        {"secondary attributes are not the answer", "\x1b[>1;2;3c", answers(false, false, false, 0, 0, 0, 0)},
        {"nothing", "", answers(false, false, false, 0, 0, 0, 0)},
        {"cut off in the middle", "\x1b[6;20;10t\x1b[?64;1;",
         answers(false, false, false, 10, 20, 0, 0, "", "\x1b[?64;1;")},
        {"cut off in a kitty answer", "\x1b_Gi=31;O",
         answers(false, false, false, 0, 0, 0, 0, "", "\x1b_Gi=31;O")},
        {"cut off after its Escape", "x\x1b", answers(false, false, false, 0, 0, 0, 0, "x", "\x1b")},
        {"keys typed before the answers", "y\x1b\x1b[?62;c",
         answers(true, false, false, 0, 0, 0, 0, "y\x1b")},
        {"unknown answers skipped", "\x1bP1$r0m\x1b\\\x1b]11;rgb:0/0/0\x1b\\\x1b[?1;2$y\x1b[?62;c",
         answers(true, false, false, 0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.terminal);
        EXPECT_EQ(parseTerminalAnswers(c.bytes), c.expected);
    }
}

TEST(TerminalQuestions, AskTheDeviceAttributesLast) {
    const std::string_view questions = terminalQuestions();
    EXPECT_TRUE(questions.ends_with("\x1b[c"));
    EXPECT_NE(questions.find("a=q"), std::string_view::npos);
    EXPECT_NE(questions.find("\x1b[16t"), std::string_view::npos);
    EXPECT_NE(questions.find("\x1b[14t"), std::string_view::npos);
}

TEST(CellPixelsFrom, TakesTheBestSourceThereIs) {
    struct Case {
        const char* what;
        TerminalAnswers told;
        int windowWidth;
        int windowHeight;
        CellPixels expected;
    };
    const Case cases[] = {
        {"cell size told", answers(true, true, false, 9, 18, 100, 100), 0, 0, {9, 18}},
        {"text area told", answers(true, true, false, 0, 0, 800, 450), 0, 0, {10, 18}},
        {"only the kernel knows", answers(true, true, false, 0, 0, 0, 0), 640, 400, {8, 16}},
        {"nobody knows", answers(true, true, false, 0, 0, 0, 0), 0, 0, {}},
        {"a cell too large to be real", answers(true, true, false, 4000, 9000, 0, 0), 0, 0, {}},
        {"huge cells", answers(true, true, false, 512, 512, 0, 0), 0, 0, {}},
        {"huge cells, then a real text area", answers(true, true, false, 512, 512, 800, 500), 0, 0, {10, 20}},
        {"the largest real cells", answers(true, true, false, 64, 128, 0, 0), 0, 0, {64, 128}},
        {"a little wider than real", answers(true, true, false, 65, 128, 0, 0), 0, 0, {}},
        {"a little taller than real", answers(true, true, false, 64, 129, 0, 0), 0, 0, {}},
        {"a window of huge pixels from the kernel", answers(true, true, false, 0, 0, 0, 0), 65535, 65535, {}},
        {"a text area smaller than the cells", answers(true, true, false, 0, 0, 40, 20), 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(cellPixelsFrom(c.told, 80, 25, c.windowWidth, c.windowHeight), c.expected);
    }
    EXPECT_EQ(cellPixelsFrom(answers(true, true, false, 0, 0, 800, 450), 0, 0, 0, 0), CellPixels{});
}

TEST(ChoosePictureMode, FollowsTheTerminalAndItsSurroundings) {
    const TerminalAnswers sixel = answers(true, true, false, 10, 20, 0, 0);
    const TerminalAnswers kitty = answers(true, false, true, 10, 20, 0, 0);
    const TerminalAnswers both = answers(true, true, true, 10, 20, 0, 0);
    const TerminalAnswers plain = answers(true, false, false, 10, 20, 0, 0);
    const CellPixels cell{10, 20};
    struct Case {
        const char* what;
        TerminalEnvironment environment;
        TerminalAnswers told;
        CellPixels cell;
        bool mayAsk;
        PictureMode mode;
    };
    const Case cases[] = {
        {"xterm with Sixel", {"xterm-256color", "", false, false}, sixel, cell, true, PictureMode::sixel},
        {"Sixel of unknown cell size",
         {"xterm-256color", "", false, false},
         sixel,
         {},
         true,
         PictureMode::braille},
        {"kitty", {"xterm-kitty", "", false, false}, kitty, cell, true, PictureMode::kitty},
        {"kitty before Sixel", {"xterm-256color", "", false, false}, both, cell, true, PictureMode::kitty},
        {"WezTerm prefers Sixel",
         {"xterm-256color", "WezTerm", false, false},
         both,
         cell,
         true,
         PictureMode::sixel},
        {"no pictures", {"xterm-256color", "", false, false}, plain, cell, true, PictureMode::braille},
        {"answered nothing", {"xterm-256color", "", false, false}, {}, {}, true, PictureMode::braille},
        {"inside tmux", {"tmux-256color", "", true, false}, both, cell, false, PictureMode::braille},
        {"TMUX set, outer TERM",
         {"xterm-256color", "", true, false},
         both,
         cell,
         false,
         PictureMode::braille},
        {"inside screen",
         {"screen.xterm-256color", "", false, false},
         both,
         cell,
         false,
         PictureMode::braille},
        {"STY set", {"xterm", "", false, true}, both, cell, false, PictureMode::braille},
        {"Linux console", {"linux", "", false, false}, both, cell, false, PictureMode::shades},
        {"dumb terminal", {"dumb", "", false, false}, both, cell, false, PictureMode::braille},
        {"no TERM", {"", "", false, false}, both, cell, false, PictureMode::braille},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mayAskTerminal(c.environment), c.mayAsk);
        EXPECT_EQ(choosePictureMode(c.environment, c.told, c.cell), c.mode);
    }
}

} // namespace
} // namespace barnvent
