// The terminal device in a real program on a pseudo-terminal, with the test as the terminal: it
// answers the questions as a terminal of each kind would, sends keys and signals, and reads
// what the program writes.

#include "console/key.h"
#include "pixels/graphics_screen.h"
#include "terminal/terminal_kitty.h"
#include "terminal/terminal_sixel.h"
#include "tests/support/kitty_commands.h"
#include "tests/terminal/check_picture.h"
#include "tests/terminal/pty_program.h"
#include "tests/terminal/screen_model.h"
#include "tests/terminal/sixel_decoder.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace barnvent {
namespace {

// The check program.
class CheckProgram : public PtyProgram {
public:
    explicit CheckProgram(const TerminalKind& kind) : PtyProgram(kind, TERMINAL_CHECK_BINARY) {}
};

constexpr std::string_view leaveAlternateScreen = "\x1b[?1049l";

GraphicsScreen checkScreen() {
    GraphicsScreen screen;
    screen.open();
    drawCheckPicture(screen);
    return screen;
}

// The Sixel image in the output from `from` on, decoded.
std::optional<SixelPicture> sixelIn(std::string_view output) {
    const std::size_t start = output.find("\x1bP");
    if (start == std::string_view::npos) return std::nullopt;
    const std::size_t end = output.find("\x1b\\", start);
    if (end == std::string_view::npos) return std::nullopt;
    return decodeSixel(output.substr(start, end + 2 - start));
}

// Whether the program, from its start to now, left the terminal on its alternate screen.
bool onAlternateScreen(std::string_view output) {
    ScreenModel window(80, 25, false);
    window.feed(output);
    return window.alternateScreen();
}

// Stops the program by Ctrl+Z, as its shell sees it, and continues it, as `fg` does; true once
// the whole screen is there again, ending with `lastText`.
bool stopAndContinue(PtyProgram& program, std::string_view lastText) {
    program.send("\x1a");
    if (!program.waitUntilStopped()) return false;
    const std::size_t from = program.output().size();
    ::kill(program.pid(), SIGCONT);
    return program.readUntilText(from, lastText);
}

bool hasSixelEnd(std::string_view output) {
    const std::size_t start = output.find("\x1bP");
    return start != std::string_view::npos && output.find("\x1b\\", start) != std::string_view::npos;
}

TEST(TerminalDeviceOnPty, ShowsTheGraphAsSixelScaledToTheCellsAndErasesItForText) {
    // On a terminal of just 25 rows the picture covers the first 24, the last is in characters.
    CheckProgram program({});
    const std::size_t answered =
        startAndAnswer(program, "\x1b[6;20;10t\x1b[4;500;800t\x1b[?64;1;2;4;6;9;15;18;21;22c");
    ASSERT_TRUE(program.readUntilText(answered, "pictures: sixel"));
    EXPECT_FALSE(cookedWithEcho(modesOf(program))) << "the terminal is not in raw mode";

    std::size_t from = program.output().size();
    program.send("g");
    ASSERT_TRUE(program.readUntil(from, hasSixelEnd));
    const std::string_view graph = std::string_view(program.output()).substr(from);
    const std::optional<SixelPicture> picture = sixelIn(graph);
    ASSERT_TRUE(picture.has_value());
    ASSERT_EQ(picture->width, 800);
    ASSERT_EQ(picture->height, 480);
    // Each screen pixel a block of 10x20 picture pixels.
    const GraphicsScreen expected = checkScreen();
    int wrong = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (picture->at(x, y) != (expected.bitmap().lit(x * 8 / 10, y * 8 / 20) ? 1 : 0)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    // Placed at the top-left cell with the cursor saved and put back.
    const std::size_t image = graph.find("\x1bP");
    EXPECT_NE(graph.rfind("\x1b"
                          "7\x1b[1;1H",
                          image),
              std::string_view::npos);
    EXPECT_NE(graph.find("\x1b"
                         "8",
                         image),
              std::string_view::npos);
    // The text "CHECK" is in the picture, not in the cells under it; the bottom line of the frame
    // is in the last row, in braille.
    EXPECT_EQ(graph.find("CHECK"), std::string_view::npos);
    EXPECT_NE(graph.find("\u28C0"), std::string_view::npos);

    from = program.output().size();
    program.send("t");
    ASSERT_TRUE(program.readUntilText(from, "pictures: sixel"));
    const std::string_view text = std::string_view(program.output()).substr(from);
    EXPECT_NE(text.find("\x1b[25;1H" + std::string(80, ' ')), std::string_view::npos)
        << "the picture was not blanked";
    EXPECT_EQ(text.find("\x1bP"), std::string_view::npos);

    program.send("q");
    EXPECT_EQ(program.waitForEnd(), 0);
    EXPECT_NE(program.output().find(leaveAlternateScreen, from), std::string::npos);
    EXPECT_TRUE(cookedWithEcho(modesOf(program)));
}

TEST(TerminalDeviceOnPty, XtermIsSentTheLitPixelsOnlyOverBlackCellsAndEveryPixelOverAPictureShown) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> environment;
        bool litOnly;
    };
    const Case cases[] = {
        {"xterm", {{"XTERM_VERSION", "XTerm(379)"}}, true},
        // mlterm shows its own background where a picture paints nothing.
        {"mlterm started from xterm", {{"XTERM_VERSION", "XTerm(379)"}, {"MLTERM", "3.9.3"}}, false},
        {"another terminal", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckProgram program({"xterm-256color", c.environment});
        const std::size_t answered = startAndAnswer(program, "\x1b[6;20;10t\x1b[?64;4c");
        ASSERT_TRUE(program.readUntilText(answered, "pictures: sixel"));
        std::size_t from = program.output().size();
        program.send("g");
        ASSERT_TRUE(program.readUntil(from, hasSixelEnd));
        const std::string_view graph = std::string_view(program.output()).substr(from);
        const std::optional<SixelPicture> picture = sixelIn(graph);
        ASSERT_TRUE(picture.has_value());
        const GraphicsScreen expected = checkScreen();
        int wrong = 0;
        for (int y = 0; y < picture->height; ++y) {
            for (int x = 0; x < picture->width; ++x) {
                const bool lit = expected.bitmap().lit(x * 8 / 10, y * 8 / 20);
                const int dark = c.litOnly ? -1 : 0; // not painted: the black cells show
                if (picture->at(x, y) != (lit ? 1 : dark)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);

        // A change while the picture is shown: the new one paints every pixel over the old.
        from = program.output().size();
        program.send("h");
        ASSERT_TRUE(program.readUntil(from, hasSixelEnd));
        const std::optional<SixelPicture> changed = sixelIn(std::string_view(program.output()).substr(from));
        ASSERT_TRUE(changed.has_value());
        int unpainted = 0;
        for (int y = 0; y < changed->height; ++y) {
            for (int x = 0; x < changed->width; ++x) unpainted += changed->at(x, y) < 0 ? 1 : 0;
        }
        EXPECT_EQ(unpainted, 0);
        EXPECT_EQ(changed->at(400, 250), 1) << "the new line is not in the picture";
        program.send("q");
        EXPECT_EQ(program.waitForEnd(), 0);
    }
}

// The parameters of every SGR sequence (ESC [ ... m) in the output.
std::vector<std::string> sgrParameters(std::string_view output) {
    std::vector<std::string> all;
    for (std::size_t start = output.find("\x1b["); start != std::string_view::npos;
         start = output.find("\x1b[", start + 2)) {
        std::size_t end = start + 2;
        while (end < output.size() && ((output[end] >= '0' && output[end] <= '9') || output[end] == ';'))
            ++end;
        if (end < output.size() && output[end] == 'm')
            all.emplace_back(output.substr(start + 2, end - start - 2));
    }
    return all;
}

TEST(TerminalDeviceOnPty, TheRowBelowASixelPictureIsBrightWhiteWithoutBoldOnATerminalOfEightColours) {
    // xterm describes itself with 8 colours; bright white by bold would be a heavier font.
    CheckProgram program({"xterm", {}});
    const std::size_t answered = startAndAnswer(program, "\x1b[6;20;10t\x1b[?64;4c");
    ASSERT_TRUE(program.readUntilText(answered, "pictures: sixel"));
    const std::size_t from = program.output().size();
    program.send("g");
    ASSERT_TRUE(program.readUntil(from, hasSixelEnd));
    const std::string_view graph = std::string_view(program.output()).substr(from);
    ASSERT_NE(graph.find("\u28C0"), std::string_view::npos) << "the last row is not in braille";
    bool white = false;
    for (const std::string& parameters : sgrParameters(graph)) {
        std::size_t pos = 0;
        while (pos <= parameters.size()) {
            const std::size_t end = std::min(parameters.find(';', pos), parameters.size());
            const std::string_view parameter = std::string_view(parameters).substr(pos, end - pos);
            EXPECT_NE(parameter, "1") << "bold in ESC [ " << parameters << " m";
            white = white || parameter == "97";
            pos = end + 1;
        }
    }
    EXPECT_TRUE(white) << "the braille row is not bright white";
    program.send("q");
    EXPECT_EQ(program.waitForEnd(), 0);
}

TEST(TerminalDeviceOnPty, OnATallerTerminalTheSixelPictureCoversAll25Rows) {
    CheckProgram program({"xterm-256color", {}, 0, 0, 30});
    const std::size_t answered = startAndAnswer(program, "\x1b[6;20;10t\x1b[?64;4c");
    ASSERT_TRUE(program.readUntilText(answered, "pictures: sixel"));
    const std::size_t from = program.output().size();
    program.send("g");
    ASSERT_TRUE(program.readUntil(from, hasSixelEnd));
    const std::optional<SixelPicture> picture = sixelIn(std::string_view(program.output()).substr(from));
    ASSERT_TRUE(picture.has_value());
    // 25 rows of 20 pixels to the last (the last band two rows of six), the frame's bottom line in
    // the last pixel row.
    ASSERT_EQ(picture->width, 800);
    ASSERT_EQ(picture->height, 500);
    EXPECT_EQ(picture->at(400, 499), 1);
    EXPECT_EQ(picture->at(400, 497), 0);
    EXPECT_EQ(std::string_view(program.output()).substr(from).find("\u28C0"), std::string_view::npos);
    program.send("q");
    EXPECT_EQ(program.waitForEnd(), 0);
}

void resizeTo(PtyProgram& program, unsigned short columns, unsigned short rows) {
    winsize size{};
    size.ws_col = columns;
    size.ws_row = rows;
    ::ioctl(program.master(), TIOCSWINSZ, &size);
}

TEST(TerminalDeviceOnPty, SendsTheGraphAsAKittyPictureOnceAndPlacesItAgainWhileKittyKeepsIt) {
    CheckProgram program({"xterm-kitty", {}});
    const std::size_t answered = startAndAnswer(program, "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c");
    ASSERT_TRUE(program.readUntilText(answered, "pictures: kitty"));
    std::size_t from = program.output().size();
    program.send("g");
    const std::string picture = kittyShowPicture(checkScreen(), kittyPictureLayout({10, 20}));
    ASSERT_TRUE(program.readUntilText(from, picture)) << "the kitty picture of the graph was not sent";

    // Text mode takes the picture off the screen but leaves it with the terminal, and clears
    // nothing in a way that makes kitty drop it.
    from = program.output().size();
    program.send("t");
    ASSERT_TRUE(program.readUntilText(from, "pictures: kitty"));
    std::string_view text = std::string_view(program.output()).substr(from);
    EXPECT_NE(text.find(kittyHidePicture()), std::string_view::npos);
    EXPECT_EQ(text.find(kittyDeletePicture()), std::string_view::npos);
    EXPECT_EQ(text.find("\x1b[2J"), std::string_view::npos);

    // The same graph again: placed, not sent.
    from = program.output().size();
    program.send("g");
    ASSERT_TRUE(program.readUntilText(from, kittyPlacePicture() + "\x1b"
                                                                  "8"));
    const std::string_view again = std::string_view(program.output()).substr(from);
    EXPECT_EQ(again.find("a=T"), std::string_view::npos);
    EXPECT_LE(kittyCommandBytes(again), 200U);

    // After a resize the terminal may have lost it: sent whole.
    from = program.output().size();
    resizeTo(program, 90, 30);
    ASSERT_TRUE(program.readUntilText(from, picture)) << "the picture was not sent again after a resize";

    // A fatal signal deletes the picture with its data, and leaves the alternate screen.
    from = program.output().size();
    program.send("s");
    EXPECT_EQ(program.waitForEnd(), 128 + SIGSEGV);
    const std::string_view last = std::string_view(program.output()).substr(from);
    EXPECT_NE(last.find(kittyDeletePicture()), std::string_view::npos);
    EXPECT_NE(last.find(leaveAlternateScreen), std::string_view::npos);
    EXPECT_TRUE(cookedWithEcho(modesOf(program)));
}

TEST(TerminalDeviceOnPty, InKittyTheBlanksOfAScreenAreErasedInItsColoursNotWrittenOut) {
    // kitty erases in the current background though its description does not say so.
    CheckProgram program({"xterm-kitty", {}});
    const std::size_t answered = startAndAnswer(program, "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c");
    ASSERT_TRUE(program.readUntilText(answered, "ready>"));
    // The first screen, mostly blanks on black: erased, not written out blank by blank.
    const std::string_view first = std::string_view(program.output()).substr(answered);
    EXPECT_EQ(first.find(std::string(20, ' ')), std::string_view::npos);
    EXPECT_LT(first.size(), 600U);
    program.send("q");
    EXPECT_EQ(program.waitForEnd(), 0);
}

TEST(TerminalDeviceOnPty, PicksThePictureModeFromTheAnswersAndTheSurroundings) {
    struct Case {
        const char* what;
        TerminalKind kind;
        bool asked;
        std::string_view answers;
        const char* mode;
    };
    const Case cases[] = {
        {"cell size from the kernel",
         {"xterm-256color", {}, 640, 400, 25},
         true,
         "\x1b[?64;4c",
         "pictures: sixel"},
        {"Sixel of unknown cell size", {}, true, "\x1b[?64;4c", "pictures: braille"},
        {"no pictures", {}, true, "\x1b[?64;1;2c", "pictures: braille"},
        {"a terminal that answers nothing", {}, true, "", "pictures: braille"},
        {"inside tmux",
         {"tmux-256color", {{"TMUX", "/tmp/tmux-0/default,1,0"}}, 0, 0, 25},
         false,
         "",
         "pictures: braille"},
        {"inside screen", {"screen", {{"STY", "1.pts-0.host"}}, 0, 0, 25}, false, "", "pictures: braille"},
        {"the Linux console", {"linux", {}, 0, 0, 25}, false, "", "pictures: shades"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CheckProgram program(c.kind);
        ASSERT_TRUE(program.started());
        std::size_t from = 0;
        if (c.asked) {
            from = startAndAnswer(program, c.answers);
        }
        ASSERT_TRUE(program.readUntilText(from, c.mode));
        if (!c.asked) {
            EXPECT_EQ(program.output().find(attributesQuestion), std::string::npos) << "asked anyway";
        }
        from = program.output().size();
        program.send("g");
        if (std::string_view(c.mode) == "pictures: sixel") {
            ASSERT_TRUE(program.readUntil(from, hasSixelEnd));
            const std::optional<SixelPicture> picture =
                sixelIn(std::string_view(program.output()).substr(from));
            ASSERT_TRUE(picture.has_value());
            EXPECT_EQ(picture->width, 640);
            EXPECT_EQ(picture->height, 384);
        } else {
            // The character picture: "CHECK" as text and the frame's corner as dots or a shade.
            ASSERT_TRUE(program.readUntilText(from, "CHECK"));
            const std::string corner = std::string_view(c.mode) == "pictures: shades" ? "\u2591" : "\u284F";
            EXPECT_TRUE(program.readUntilText(from, corner, 2s)) << "no corner of the frame";
            EXPECT_EQ(program.output().find("\x1bP", from), std::string::npos);
            EXPECT_EQ(program.output().find("\x1b_G", from), std::string::npos);
        }
        program.send("q");
        EXPECT_EQ(program.waitForEnd(), 0);
    }
}

TEST(TerminalDeviceOnPty, KeysTypedAmongTheAnswersAreNotLost) {
    CheckProgram program({});
    startAndAnswer(program, "x\x1b[?62;c");
    ASSERT_TRUE(program.readUntilText(0, "[character:120]"));
    program.send("q");
    EXPECT_EQ(program.waitForEnd(), 0);
}

// Every key the check program showed, in order.
std::vector<std::string> keysShown(std::string_view output) {
    std::vector<std::string> keys;
    constexpr std::string_view label = "last key [";
    for (std::size_t at = output.find(label); at != std::string_view::npos; at = output.find(label, at + 1)) {
        const std::size_t end = output.find(']', at);
        if (end == std::string_view::npos) break;
        keys.emplace_back(output.substr(at + label.size() - 1, end + 1 - (at + label.size() - 1)));
    }
    return keys;
}

// What the terminal sends, after some time has passed on the program's clock.
struct Sent {
    std::chrono::milliseconds after;
    std::string_view bytes;
};

// The check program on a terminal whose answers come late, its clock driven by the test: asked,
// answered with `inTime` and left to wait out its time for answers, then sent the pieces at their
// times between the keys x and y. Where part of an answer comes in time, the x is typed in time
// too: what the terminal sent before it (the rest of that answer) cannot come after it. Returns
// the keys the program saw.
// The Linux console is asked nothing: there the pieces only follow the x.
std::vector<std::string> keysAroundLateInput(std::string_view inTime, const std::vector<Sent>& pieces,
                                             TerminalKind kind = {}) {
    kind.drivenClock = true;
    CheckProgram program(kind);
    if (kind.term != "linux") {
        startAndAnswer(program, inTime.empty() ? "" : "x" + std::string(inTime));
        program.advanceClock(500ms);
    }
    EXPECT_TRUE(program.readUntilText(0, "ready>"));
    if (inTime.empty()) program.send("x");
    EXPECT_TRUE(program.readUntilText(0, "[character:120]"));
    for (const Sent& piece : pieces) {
        program.advanceClock(piece.after);
        program.send(piece.bytes);
    }
    // Long enough for any held input to be judged, also the y where it may be part of a string.
    for (const char* key : {"", "y"}) {
        program.send(key);
        program.advanceClock(1s);
    }
    EXPECT_TRUE(program.readUntilText(0, "[character:121]"));
    program.send("q");
    EXPECT_EQ(program.waitForEnd(), 0);
    return keysShown(program.output());
}

TEST(TerminalDeviceOnPty, AnswersThatComeLateAreNeverTakenAsKeys) {
    // A slow link: the answers come when the program has stopped waiting for them, whole, in
    // pieces or a byte at a time, or part of them in time and the rest late.
    std::vector<Sent> byteByByte;
    for (const char& byte : std::string_view("\x1b[?63;1;2;4;6;9;15;16;22c"))
        byteByByte.push_back({15ms, std::string_view(&byte, 1)});
    const std::string clipboard = "\x1b]52;c;" + std::string(5000, 'M') + "\x07";
    const std::string clipboardWithST = "\x1b]52;c;" + std::string(5000, 'z') + "\x1b\\";
    const struct {
        const char* what;
        std::string_view inTime;
        std::vector<Sent> late;
    } cases[] = {
        {"all answers late",
         "",
         {{700ms, "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[4;500;800t\x1b[?64;1;2;4;6;9;15;18;21;22c"}}},
        {"cut off in the middle", "\x1b[6;20;10t\x1b[4;50", {{700ms, "0;800t\x1b[?64;4c"}}},
        {"cut off in the kitty answer", "\x1b_Gi=3", {{700ms, "1;OK\x1b\\\x1b[?62;c"}}},
        {"the device attributes a byte at a time, 15 ms apart", "", byteByByte},
        {"a second late in four pieces 100 ms apart",
         "",
         {{1000ms, "\x1b_Gi=31;OK\x1b\\\x1b[6;2"},
          {100ms, "0;10t\x1b[4;500;80"},
          {100ms, "0t\x1b[?64;1;2;4;6;9"},
          {100ms, ";15;18;21;22c"}}},
        {"secondary attributes, never asked", "", {{100ms, "\x1b[>0;136;0c"}}},
        {"a text area size the terminal does not know", "", {{100ms, "\x1b[4;-1;-1t"}}},
        {"a kitty answer without its end", "", {{100ms, "\x1b_Gi=31;OK"}}},
        {"a clipboard answer of 5,000 bytes", "", {{100ms, clipboard}}},
        {"a clipboard answer of 5,000 bytes ended by ESC \\", "", {{100ms, clipboardWithST}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysAroundLateInput(c.inTime, c.late),
                  (std::vector<std::string>{"[character:120]", "[character:121]"}));
    }
}

std::string specialShown(SpecialKey key) {
    return "[special:" + std::to_string(static_cast<int>(key)) + "]";
}

TEST(TerminalDeviceOnPty, KeysTypedAfterAnEscapeAreTheKeysTheyWere) {
    // A person typing, 150 ms between keys: Esc and what follows it are keys, never dropped as
    // the start of a report broken off.
    const std::string x = "[character:120]";
    const std::string y = "[character:121]";
    const std::string enter = specialShown(SpecialKey::enter);
    const std::string escape = specialShown(SpecialKey::escape);
    const struct {
        const char* what;
        std::vector<Sent> typed;
        std::vector<std::string> keys;
    } cases[] = {
        {"Esc [ 3 4 Enter",
         {{150ms, "\x1b"}, {150ms, "["}, {150ms, "3"}, {150ms, "4"}, {150ms, "\r"}},
         {x, escape, "[character:91]", "[character:51]", "[character:52]", enter, y}},
        {"Alt+] then 3 4 5 Enter",
         {{150ms, "\x1b]"}, {150ms, "3"}, {150ms, "4"}, {150ms, "5"}, {150ms, "\r"}},
         {x, escape, "[character:93]", "[character:51]", "[character:52]", "[character:53]", enter, y}},
        {"Alt+P then Backspace",
         {{150ms, "\x1bP"}, {150ms, "\x7f"}},
         {x, escape, "[character:80]", specialShown(SpecialKey::backspace), y}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysAroundLateInput("", c.typed), c.keys);
    }
}

TEST(TerminalDeviceOnPty, AWholeKeySequenceIsOneKeyThatTypesNothing) {
    // Sequences no terminal description here names, from PuTTY, the Linux console, xterm under
    // TERM=linux, and reports another program left switched on.
    const std::vector<std::string> oneKey{"[character:120]", specialShown(SpecialKey::other),
                                          "[character:121]"};
    TerminalKind linuxConsole;
    linuxConsole.term = "linux";
    const struct {
        const char* what;
        std::string_view bytes;
        TerminalKind kind;
    } cases[] = {
        {"PuTTY's Home", "\x1b[1~", {}},
        {"PuTTY's End", "\x1b[4~", {}},
        {"the Linux console's F1", "\x1b[[A", {}},
        {"the Linux console's F5", "\x1b[[E", {}},
        {"focus in", "\x1b[I", {}},
        {"focus out", "\x1b[O", {}},
        {"an SGR mouse press", "\x1b[<0;10;5M", {}},
        {"an SGR mouse release", "\x1b[<0;10;5m", {}},
        {"the start of a paste", "\x1b[200~", {}},
        {"the end of a paste", "\x1b[201~", {}},
        {"the kitty keyboard flags", "\x1b[?0u", {}},
        {"xterm's F5 under TERM=linux", "\x1b[15~", linuxConsole},
        {"xterm's Home under TERM=linux", "\x1bOH", linuxConsole},
        {"xterm's Ctrl+Shift+Left under TERM=linux", "\x1b[1;6D", linuxConsole},
        {"xterm's F1 under TERM=linux", "\x1bOP", linuxConsole},
        {"an SGR mouse press under TERM=linux", "\x1b[<0;10;5M", linuxConsole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysAroundLateInput("", {{100ms, c.bytes}}, c.kind), oneKey);
    }
}

TEST(TerminalDeviceOnPty, WhatIsTypedAfterCtrlCIsNotLeftForTheShell) {
    // As the terminal itself drops what waits when Ctrl+C is typed at the shell.
    CheckProgram program({});
    startAndAnswer(program, "\x1b[?62;c");
    ASSERT_TRUE(program.readUntilText(0, "ready>"));
    program.send("\x03" + std::string(3000, '1') + "echo typed\r");
    EXPECT_EQ(program.waitForEnd(), 255);
    EXPECT_EQ(program.unreadInput(), 0);
}

TEST(TerminalDeviceOnPty, CtrlCEndsTheProgramInAStringOrASequenceBegun) {
    // Alt+], Alt+P or Alt+_ begins what may be a string the terminal reports; Ctrl+C typed after
    // it, at once or a moment later, still ends the program.
    for (const std::string_view begun : {"\x1b]", "\x1bP", "\x1b_", "\x1b]52;c;QUJD", "\x1b[?6", "\x1b[<0"}) {
        for (const bool atOnce : {true, false}) {
            SCOPED_TRACE(std::string(begun.substr(1)) +
                         (atOnce ? ", Ctrl+C in the same write" : ", Ctrl+C later"));
            TerminalKind kind;
            kind.drivenClock = true;
            CheckProgram program(kind);
            startAndAnswer(program, "\x1b[?62;c");
            ASSERT_TRUE(program.readUntilText(0, "ready>"));
            if (atOnce) {
                program.send(std::string(begun) + "\x03");
            } else {
                program.send(begun);
                program.advanceClock(100ms);
                program.send("\x03");
            }
            EXPECT_EQ(program.waitForEnd(), 255);
            EXPECT_TRUE(cookedWithEcho(modesOf(program)));
        }
    }
}

TEST(TerminalDeviceOnPty, DigitsTypedAfterAnAnswerCutOffAreKeys) {
    const struct {
        const char* what;
        std::string_view inTime;
        std::vector<Sent> late;
    } cases[] = {
        {"cut off late", "", {{100ms, "\x1b[6;16"}, {1s, "120"}}},
        {"cut off late, ended by Enter", "", {{100ms, "\x1b[6;16"}, {1s, "120\r"}}},
        {"cut off by the time for answers", "\x1b[6;16", {{1s, "120"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> expected{"[character:120]", "[character:49]", "[character:50]",
                                          "[character:48]"};
        if (c.late.back().bytes.ends_with('\r'))
            expected.push_back("[special:" + std::to_string(static_cast<int>(SpecialKey::enter)) + "]");
        expected.emplace_back("[character:121]");
        EXPECT_EQ(keysAroundLateInput(c.inTime, c.late), expected);
    }
}

TEST(TerminalDeviceOnPty, ABrokenCharacterTakesNoKeyReadWithIt) {
    // Each broken character and the key after it in one write, so that they come in one read.
    const struct {
        const char* what;
        std::string_view broken;
    } cases[] = {{"a lone FF", "\xFF"}, {"a lone C3", "\xC3"}, {"E2 82 cut off", "\xE2\x82"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckProgram program({});
        startAndAnswer(program, "\x1b[?62;c");
        ASSERT_TRUE(program.readUntilText(0, "ready>"));
        std::size_t from = program.output().size();
        program.send(std::string(c.broken) + "y");
        EXPECT_TRUE(program.readUntilText(from, "[character:121]")) << "the key after it was lost";
        from = program.output().size();
        program.send(std::string(c.broken) + "\x03");
        EXPECT_EQ(program.waitForEnd(), 255) << "Ctrl+C after it did not end the program";
    }
}

// Whether the parameters of an SGR sequence set colours or attributes: any but a reset (0) and
// the terminal's own colours (39, 49).
bool setsColours(std::string_view parameters) {
    for (;;) {
        const std::size_t semicolon = parameters.find(';');
        const std::string_view parameter = parameters.substr(0, semicolon);
        if (parameter != "" && parameter != "0" && parameter != "39" && parameter != "49") return true;
        if (semicolon == std::string_view::npos) return false;
        parameters.remove_prefix(semicolon + 1);
    }
}

// Goes through the SGR sequences of the output in order: `atEach` gets the offset of every escape
// and whether colours are set there. Returns whether they are set at the end.
bool followColours(std::string_view output, const std::function<void(std::size_t, bool)>& atEach) {
    bool coloured = false;
    for (std::size_t pos = 0; pos + 1 < output.size(); ++pos) {
        if (output[pos] != '\x1b') continue;
        atEach(pos, coloured);
        if (output[pos + 1] != '[') continue;
        std::size_t end = pos + 2;
        while (end < output.size() && (output[end] < 0x40 || output[end] > 0x7E)) ++end;
        if (end == output.size() || output[end] != 'm') continue;
        coloured = setsColours(output.substr(pos + 2, end - pos - 2));
    }
    return coloured;
}

// Where in the output the cursor is saved (ESC 7) or the alternate screen is left while colours
// other than the terminal's own are set: the offsets of those places.
std::vector<std::size_t> savesUnderColours(std::string_view output) {
    std::vector<std::size_t> places;
    followColours(output, [&](std::size_t pos, bool coloured) {
        if (!coloured) return;
        if (output[pos + 1] == '7' || output.substr(pos).starts_with("\x1b[?1049l")) places.push_back(pos);
    });
    return places;
}

// Whether colours are still set at the end of the output.
bool endsUnderColours(std::string_view output) {
    return followColours(output, [](std::size_t, bool) {});
}

TEST(TerminalDeviceOnPty, NeverSavesTheCursorUnderColoursAndLeavesInTheTerminalsOwn) {
    const struct {
        const char* what;
        std::string_view answers;
        const char* mode;
    } cases[] = {
        {"Sixel", "\x1b[6;20;10t\x1b[?64;4c", "pictures: sixel"},
        {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;c", "pictures: kitty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckProgram program({});
        const std::size_t answered = startAndAnswer(program, c.answers);
        ASSERT_TRUE(program.readUntilText(answered, c.mode));
        // The graph over the coloured text, the text again, the graph again, then the way out.
        for (const char* key : {"g", "t", "g"}) {
            const std::size_t from = program.output().size();
            program.send(key);
            ASSERT_TRUE(program.readUntilText(from, std::string_view(key) == "t" ? "ready>"
                                                                                 : "\x1b"
                                                                                   "8"));
        }
        program.send("q");
        EXPECT_EQ(program.waitForEnd(), 0);
        EXPECT_NE(program.output().find("\x1b"
                                        "7"),
                  std::string::npos);
        EXPECT_EQ(savesUnderColours(program.output()), std::vector<std::size_t>{});
    }
}

TEST(TerminalDeviceOnPty, ACellSizeNoDisplayHasIsNotBelieved) {
    // The picture the device chooses: none (characters) where only the huge cell size is told, the
    // text area's where that is told too.
    const struct {
        const char* what;
        std::string_view answers;
        int width;
        int height;
    } cases[] = {
        {"huge cells", "\x1b[6;512;512t\x1b[?64;4c", 0, 0},
        {"huge cells and a real text area", "\x1b[6;512;512t\x1b[4;500;800t\x1b[?64;4c", 800, 480},
        {"the largest real cells", "\x1b[6;128;64t\x1b[?64;4c", 5120, 3072},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckProgram program({});
        const std::size_t answered = startAndAnswer(program, c.answers);
        ASSERT_TRUE(program.readUntilText(answered, "ready>"));
        const std::size_t from = program.output().size();
        program.send("g");
        if (c.width == 0) {
            ASSERT_TRUE(program.readUntilText(from, "CHECK"));
            EXPECT_EQ(program.output().find("pictures: braille"), program.output().find("pictures: "));
            EXPECT_EQ(program.output().find("\x1bP", from), std::string::npos);
        } else {
            ASSERT_TRUE(program.readUntil(from, hasSixelEnd));
            const std::optional<SixelPicture> picture =
                sixelIn(std::string_view(program.output()).substr(from));
            ASSERT_TRUE(picture.has_value());
            EXPECT_EQ(picture->width, c.width);
            EXPECT_EQ(picture->height, c.height);
        }
        program.send("q");
        EXPECT_EQ(program.waitForEnd(), 0);
    }
}

TEST(TerminalDeviceOnPty, DecodesKeysAsTheTerminalSendsThem) {
    CheckProgram program({});
    startAndAnswer(program, "\x1b[?62;c");
    ASSERT_TRUE(program.readUntilText(0, "ready>"));
    const auto number = [](SpecialKey key) { return std::to_string(static_cast<int>(key)); };
    const struct {
        const char* what;
        std::string_view bytes;
        std::string shown;
    } cases[] = {
        {"Up in keypad mode", "\x1bOA", "[special:" + number(SpecialKey::up) + "]"},
        {"F1", "\x1bOP", "[special:" + number(SpecialKey::f1) + "]"},
        {"Delete", "\x1b[3~", "[special:" + number(SpecialKey::deleteKey) + "]"},
        {"Backspace", "\x7f", "[special:" + number(SpecialKey::backspace) + "]"},
        {"Enter", "\r", "[special:" + number(SpecialKey::enter) + "]"},
        {"a lone Escape", "\x1b", "[special:" + number(SpecialKey::escape) + "]"},
        {"e acute", "\xC3\xA9", "[character:130]"},
        {"euro sign", "\xE2\x82\xAC", "[special:" + number(SpecialKey::other) + "]"},
        {"Ctrl+A", "\x01", "[special:" + number(SpecialKey::other) + "]"},
        {"y", "y", "[character:121]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t from = program.output().size();
        program.send(c.bytes);
        EXPECT_TRUE(program.readUntilText(from, c.shown, 3s));
    }
    program.send("q");
    EXPECT_EQ(program.waitForEnd(), 0);
}

TEST(TerminalDeviceOnPty, RestoresTheTerminalOnEveryWayOut) {
    // Also the colours: the Linux console has no alternate screen and keeps what was written on
    // its one screen, so colours left set there would colour the shell.
    struct Case {
        const char* what;
        std::function<void(PtyProgram&)> end;
        int status;
    };
    const Case cases[] = {
        {"q", [](PtyProgram& p) { p.send("q"); }, 0},
        {"Ctrl+C", [](PtyProgram& p) { p.send("\x03"); }, 255},
        {"SIGTERM", [](PtyProgram& p) { ::kill(p.pid(), SIGTERM); }, 128 + SIGTERM},
        {"SIGHUP", [](PtyProgram& p) { ::kill(p.pid(), SIGHUP); }, 128 + SIGHUP},
        {"SIGINT", [](PtyProgram& p) { ::kill(p.pid(), SIGINT); }, 255},
        {"SIGQUIT", [](PtyProgram& p) { ::kill(p.pid(), SIGQUIT); }, 128 + SIGQUIT},
        {"SIGSEGV", [](PtyProgram& p) { p.send("s"); }, 128 + SIGSEGV},
        {"SIGABRT", [](PtyProgram& p) { p.send("a"); }, 128 + SIGABRT},
    };
    // Each way out also after a stop and a `fg`: the terminal taken again is the one given back
    // at the stop, on its alternate screen only where the terminal's description has one.
    for (const bool stoppedBefore : {false, true}) {
        for (const char* term : {"xterm-256color", "linux"}) {
            const bool alternateScreen = std::string_view(term) != "linux"; // nor any questions
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(term) + ", " + c.what + (stoppedBefore ? ", after a stop" : ""));
                TerminalKind kind{term, {}, 0, 0, 25};
                kind.jobControl = stoppedBefore;
                CheckProgram program(kind);
                if (alternateScreen) startAndAnswer(program, "\x1b[?62;c");
                ASSERT_TRUE(program.readUntilText(0, "ready>"));
                // The cursor is hidden on the graph, so that showing it again is part of the restoring.
                std::size_t from = program.output().size();
                program.send("g");
                ASSERT_TRUE(program.readUntilText(from, "CHECK"));
                if (stoppedBefore) {
                    ASSERT_TRUE(stopAndContinue(program, "CHECK"));
                }
                EXPECT_EQ(onAlternateScreen(program.output()), alternateScreen);
                EXPECT_FALSE(cookedWithEcho(modesOf(program)));
                EXPECT_TRUE(endsUnderColours(program.output())) << "the graph shows no colours of its own";
                from = program.output().size();
                c.end(program);
                EXPECT_EQ(program.waitForEnd(), c.status);
                const std::string_view last = std::string_view(program.output()).substr(from);
                if (alternateScreen) {
                    EXPECT_NE(last.find(leaveAlternateScreen), std::string_view::npos)
                        << "still on the alternate screen";
                }
                EXPECT_NE(last.find("\x1b[?25h"), std::string_view::npos) << "the cursor stays hidden";
                EXPECT_FALSE(onAlternateScreen(program.output()))
                    << "the shell is left on the alternate screen";
                EXPECT_FALSE(endsUnderColours(program.output())) << "the colours stay set for the shell";
                EXPECT_TRUE(cookedWithEcho(modesOf(program))) << "the terminal modes were not put back";
            }
        }
    }
}

TEST(TerminalDeviceOnPty, EverySignalLeavesTheProgramWorkingOrTheTerminalRestored) {
    // Nothing writes to a terminal that is gone but through a failed write, so SIGPIPE is ignored;
    // every other signal here ends the program as it would, with the terminal restored first.
    const struct {
        int signal;
        bool ends;
    } cases[] = {
        {SIGPIPE, false}, {SIGQUIT, true},   {SIGUSR1, true}, {SIGUSR2, true},
        {SIGALRM, true},  {SIGILL, true},    {SIGTRAP, true}, {SIGSYS, true},
        {SIGXCPU, true},  {SIGVTALRM, true}, {SIGPROF, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(strsignal(c.signal));
        CheckProgram program({});
        startAndAnswer(program, "\x1b[?62;c");
        ASSERT_TRUE(program.readUntilText(0, "ready>"));
        std::size_t from = program.output().size();
        program.send("g");
        ASSERT_TRUE(program.readUntilText(from, "CHECK"));
        from = program.output().size();
        ::kill(program.pid(), c.signal);
        if (c.ends) {
            EXPECT_EQ(program.waitForEnd(), 128 + c.signal);
            const std::string_view last = std::string_view(program.output()).substr(from);
            EXPECT_NE(last.find(leaveAlternateScreen), std::string_view::npos)
                << "still on the alternate screen";
            EXPECT_NE(last.find("\x1b[?25h"), std::string_view::npos) << "the cursor stays hidden";
            EXPECT_TRUE(cookedWithEcho(modesOf(program))) << "the terminal modes were not put back";
        } else {
            program.send("y");
            EXPECT_TRUE(program.readUntilText(from, "[character:121]")) << "the program stopped working";
            program.send("q");
            EXPECT_EQ(program.waitForEnd(), 0);
        }
    }
}

TEST(TerminalDeviceOnPty, CtrlBackslashWhileTheTerminalIsAskedRestoresIt) {
    CheckProgram program({});
    ASSERT_TRUE(program.readUntilText(0, attributesQuestion));
    const std::size_t from = program.output().size();
    program.send("\x1c");
    EXPECT_EQ(program.waitForEnd(), 128 + SIGQUIT);
    EXPECT_NE(program.output().find(leaveAlternateScreen, from), std::string::npos);
    EXPECT_TRUE(cookedWithEcho(modesOf(program)));
}

TEST(TerminalDeviceOnPty, GivesTheTerminalBackWhenStoppedAndRepaintsWhenContinued) {
    // Ctrl+Z, which the terminal sends as a byte in raw mode, stops the program as SIGTSTP does,
    // also on the Linux console, whose description makes it the suspend key.
    const struct {
        const char* what;
        int stopSignal; // 0: Ctrl+Z typed
        const char* term = "xterm-256color";
    } cases[] = {{"SIGTSTP", SIGTSTP},
                 {"SIGSTOP", SIGSTOP},
                 {"Ctrl+Z", 0},
                 {"Ctrl+Z on the Linux console", 0, "linux"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalKind kind{c.term, {}, 0, 0, 25};
        kind.jobControl = true;
        const bool linuxConsole = std::string_view(c.term) == "linux"; // asked nothing, no pictures
        CheckProgram program(kind);
        if (!linuxConsole) startAndAnswer(program, "\x1b[?62;c");
        ASSERT_TRUE(program.readUntilText(0, "ready>"));
        std::size_t from = program.output().size();
        program.send("x");
        ASSERT_TRUE(program.readUntilText(from, "[character:120]"));

        from = program.output().size();
        if (c.stopSignal == 0) {
            program.send("\x1a");
        } else {
            ::kill(program.pid(), c.stopSignal);
        }
        ASSERT_TRUE(program.waitUntilStopped());
        if (c.stopSignal != SIGSTOP) {
            // What the program wrote before it stopped may still be on its way.
            program.readUntilText(from, "\x1b[?25h", 2s);
            const std::string_view given = std::string_view(program.output()).substr(from);
            EXPECT_FALSE(onAlternateScreen(program.output())) << "the shell is left on the alternate screen";
            if (!linuxConsole) {
                EXPECT_NE(given.find(leaveAlternateScreen), std::string_view::npos);
            }
            EXPECT_NE(given.find("\x1b[?25h"), std::string_view::npos) << "the cursor stays hidden";
            EXPECT_FALSE(endsUnderColours(program.output())) << "the colours stay set for the shell";
            EXPECT_TRUE(cookedWithEcho(modesOf(program)));
        } else {
            // The shell takes the terminal back as it likes it.
            termios cooked = modesOf(program);
            cooked.c_lflag |= ICANON | ECHO;
            ::tcsetattr(program.master(), TCSANOW, &cooked);
        }

        from = program.output().size();
        ::kill(program.pid(), SIGCONT);
        // The whole screen again, in the program's modes, and typing goes on.
        ASSERT_TRUE(program.readUntilText(from, "ready>"));
        const std::string_view again = std::string_view(program.output()).substr(from);
        // Back on the screen the program had before the stop: the Linux console has only one.
        EXPECT_EQ(onAlternateScreen(program.output()), !linuxConsole);
        EXPECT_NE(again.find(linuxConsole ? "terminal check, pictures: shades"
                                          : "terminal check, pictures: braille"),
                  std::string_view::npos);
        EXPECT_NE(again.find("last key [character:120]"), std::string_view::npos);
        EXPECT_FALSE(cookedWithEcho(modesOf(program)));
        from = program.output().size();
        program.send("y");
        EXPECT_TRUE(program.readUntilText(from, "[character:121]"));
        program.send("q");
        EXPECT_EQ(program.waitForEnd(), 0);
        EXPECT_FALSE(onAlternateScreen(program.output())) << "the shell is left on the alternate screen";
    }
}

TEST(TerminalDeviceOnPty, CtrlZStopsTheJobOnlyOnceTheTerminalIsGivenBack) {
    // The shell takes the terminal back as soon as any process of the job stops (a script that
    // started the program, or time, stops with it), so the SIGTSTP that Ctrl+Z sends the whole
    // process group comes only once the terminal is given back: else the shell's prompt comes in
    // the program's raw modes, and the program, stopped by the shell's taking the terminal before
    // it put them back, leaves them so. The test traces the program to look at the terminal at
    // the moment that SIGTSTP reaches it.
    for (const char* term : {"xterm-256color", "linux"}) {
        SCOPED_TRACE(term);
        TerminalKind kind{term, {}, 0, 0, 25};
        kind.jobControl = true;
        const bool linuxConsole = std::string_view(term) == "linux"; // asked nothing
        CheckProgram program(kind);
        if (!linuxConsole) startAndAnswer(program, "\x1b[?62;c");
        ASSERT_TRUE(program.readUntilText(0, "ready>"));
        std::size_t from = program.output().size();
        program.send("x");
        ASSERT_TRUE(program.readUntilText(from, "[character:120]"));
        if (::ptrace(PTRACE_SEIZE, program.pid(), nullptr, nullptr) != 0) {
            GTEST_SKIP() << "this machine lets no process be traced: " << std::strerror(errno);
        }

        from = program.output().size();
        program.send("\x1a");
        int status = 0;
        for (;;) {
            ASSERT_EQ(::waitpid(program.pid(), &status, __WALL), program.pid());
            ASSERT_TRUE(WIFSTOPPED(status));
            const bool signalArrives = (status >> 16) == 0;
            if (signalArrives && WSTOPSIG(status) == SIGTSTP) break;
            ::ptrace(PTRACE_CONT, program.pid(), nullptr, signalArrives ? WSTOPSIG(status) : 0);
        }
        // The program is held where SIGTSTP reaches it.
        const bool cooked = cookedWithEcho(modesOf(program));
        const bool cursorShown = program.readUntilText(from, "\x1b[?25h", 1s);
        const bool normalScreen = !onAlternateScreen(program.output());
        ::ptrace(PTRACE_DETACH, program.pid(), nullptr, SIGTSTP);
        EXPECT_TRUE(cooked) << "the job stops with the terminal in the program's modes";
        EXPECT_TRUE(cursorShown) << "the job stops with the cursor hidden";
        EXPECT_TRUE(normalScreen) << "the job stops with the terminal on the alternate screen";

        ASSERT_TRUE(program.waitUntilStopped());
        from = program.output().size();
        ::kill(program.pid(), SIGCONT);
        ASSERT_TRUE(program.readUntilText(from, "ready>"));
        EXPECT_EQ(onAlternateScreen(program.output()), !linuxConsole);
        EXPECT_FALSE(cookedWithEcho(modesOf(program)));
        from = program.output().size();
        program.send("y");
        EXPECT_TRUE(program.readUntilText(from, "[character:121]"));
        program.send("q");
        EXPECT_EQ(program.waitForEnd(), 0);
    }
}

TEST(TerminalDeviceOnPty, WhileTheNoticeShowsNoKeyButBreakCounts) {
    // A terminal too small from the start: keys typed meanwhile ring the bell and are gone; the
    // screen comes when the window is large enough, as it was; Break still ends the program.
    TerminalKind kind;
    kind.rows = 24;
    CheckProgram program(kind);
    startAndAnswer(program, "\x1b[?62;c");
    ASSERT_TRUE(program.readUntilText(0, "80x24."));
    std::size_t from = program.output().size();
    program.send("yx\r");
    ASSERT_TRUE(program.readUntil(from, [](std::string_view out) {
        return std::count(out.begin(), out.end(), '\a') >= 3;
    })) << "no bell for each key";
    from = program.output().size();
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    ::ioctl(program.master(), TIOCSWINSZ, &size);
    ASSERT_TRUE(program.readUntilText(from, "ready>"));
    EXPECT_TRUE(program.readUntilText(from, "last key none")) << "a key typed unseen was acted on";
    EXPECT_EQ(program.output().find("[character:"), std::string::npos);
    from = program.output().size();
    size.ws_row = 24;
    ::ioctl(program.master(), TIOCSWINSZ, &size);
    ASSERT_TRUE(program.readUntilText(from, "80x24."));
    program.send("\x03");
    EXPECT_EQ(program.waitForEnd(), 255);
    EXPECT_TRUE(cookedWithEcho(modesOf(program)));
}

TEST(TerminalDeviceOnPty, RepaintsTheSixelGraphAfterAResizeAndShowsANoticeWhileTooSmall) {
    CheckProgram program({});
    const std::size_t answered = startAndAnswer(program, "\x1b[6;20;10t\x1b[?64;4c");
    ASSERT_TRUE(program.readUntilText(answered, "pictures: sixel"));
    std::size_t from = program.output().size();
    program.send("g");
    ASSERT_TRUE(program.readUntil(from, hasSixelEnd));

    const auto resize = [&program](unsigned short columns, unsigned short rows) {
        resizeTo(program, columns, rows);
    };
    from = program.output().size();
    resize(60, 20);
    ASSERT_TRUE(program.readUntilText(from, "60x20."));
    resize(80, 25);
    ASSERT_TRUE(program.readUntil(from, hasSixelEnd)) << "the graph was not drawn again";
    const std::optional<SixelPicture> picture = sixelIn(std::string_view(program.output()).substr(from));
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 800);
    EXPECT_EQ(picture->height, 480);
    // A key typed while the terminal was small does nothing but ring the bell: the graph, not the
    // text screen the key asks for, comes back.
    from = program.output().size();
    resize(60, 20);
    ASSERT_TRUE(program.readUntilText(from, "60x20."));
    from = program.output().size();
    program.send("t");
    ASSERT_TRUE(program.readUntilText(from, "\a"));
    from = program.output().size();
    resize(80, 25);
    ASSERT_TRUE(program.readUntil(from, hasSixelEnd)) << "the graph did not come back";
    program.settle();
    EXPECT_EQ(program.output().find("[character:116]"), std::string::npos) << "the key was acted on unseen";
    program.send("q");
    EXPECT_EQ(program.waitForEnd(), 0);
}

} // namespace
} // namespace barnvent
