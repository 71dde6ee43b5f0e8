// The real barnvent binary on a pseudo-terminal, with the test as the terminal: whole runs as a
// user types them, the output replayed through a model of a terminal window.

#include "tests/terminal/pty_program.h"
#include "tests/terminal/screen_model.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace barnvent {
namespace {

// The program in a window of the given kind and its output as that window shows it.
class WindowRun {
public:
    WindowRun(const TerminalKind& kind, bool backgroundColourErase,
              const std::vector<std::string>& arguments = {})
        : program_(kind, BARNVENT_BINARY, arguments),
          window_(kind.columns, kind.rows, backgroundColourErase) {}

    // Starts and answers the questions as a terminal without pictures.
    void start() { startAndAnswer(program_, "\x1b[?62;c"); }

    // Waits until the window shows the text somewhere.
    bool waitFor(std::string_view text) {
        return program_.readUntil(0, [this, text](std::string_view) {
            takeOutput();
            for (int row = 1; row <= window_.rows(); ++row) {
                if (window_.rowText(row).find(text) != std::string::npos) return true;
            }
            return false;
        });
    }
    // Takes what the program writes until it has written nothing for a while: the rest of a
    // screen whose text was waited for.
    void settle() {
        std::size_t before = 0;
        do {
            before = program_.output().size();
            program_.readUntil(
                before, [](std::string_view) { return false; }, 200ms);
        } while (program_.output().size() != before);
        takeOutput();
    }
    void type(std::string_view keys) { program_.send(keys); }
    bool sendReading(std::string_view keys) { return program_.sendReading(keys); }
    bool waitUntilInputRead() { return program_.waitUntilInputRead(); }
    int waitForEnd() {
        const int status = program_.waitForEnd();
        takeOutput();
        return status;
    }

    const ScreenModel& window() const { return window_; }
    const std::string& output() const { return program_.output(); }

private:
    void takeOutput() {
        window_.feed(std::string_view(program_.output()).substr(fed_));
        fed_ = program_.output().size();
    }

    PtyProgram program_;
    ScreenModel window_;
    std::size_t fed_ = 0;
};

// Types the default dairy run from the title screen to its graph.
void typeDefaultDairyRun(WindowRun& run) {
    const struct {
        const char* shown;
        const char* keys;
    } steps[] = {
        {"Welcome to BARNVENT", "\r"},
        {"What is a Ventilation Graph?", "\r"},
        {"Which would you like to change", "n"},
        {"You are now ready to enter", "\r"},
        {"UA =", "1000\r120\r1.5\r"},
        {"enter your choice (u,p,f,n)", "n"},
        {"T(IN) =", "20\r75\r3000\r"},
        {"enter your choice (t,h,c,n)", "n"},
        {"What is your choice? (a,b,c,d)", "annn"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        ASSERT_TRUE(run.waitFor(step.shown));
        run.type(step.keys);
    }
    ASSERT_TRUE(run.waitFor("p) Moisture:"));
}

// Every cell of the window beyond the 80x25 screen: still blank in the terminal's own colours.
void expectNothingBeyondTheScreen(const ScreenModel& window) {
    EXPECT_NE(window.at(80, 25).bg, ScreenModel::defaultColour) << "the screen itself has its colours";
    int painted = 0;
    for (int row = 1; row <= window.rows(); ++row) {
        for (int col = 1; col <= window.columns(); ++col) {
            if (col <= 80 && row <= 25) continue;
            const ScreenModel::Cell& cell = window.at(col, row);
            if (cell.ch != U' ' || cell.bg != ScreenModel::defaultColour) ++painted;
        }
    }
    EXPECT_EQ(painted, 0) << "cells beyond the screen were drawn or erased in a colour";
    EXPECT_EQ(window.unknown(), std::vector<std::string>{});
}

// A key record the program keeps in a file of its own, removed when the test is done.
class RecordFile {
public:
    explicit RecordFile(std::string_view name)
        : path_(std::filesystem::temp_directory_path() /
                ("barnvent-" + std::string(name) + "-" + std::to_string(::getpid()) + ".keys")) {}
    ~RecordFile() { std::filesystem::remove(path_); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    std::vector<std::string> arguments() const { return {"--record", path_.string()}; }
    // The keys kept, without the line breaks the record has after Enter.
    std::string keys() const {
        std::ifstream file(path_);
        std::stringstream kept;
        kept << file.rdbuf();
        std::string text = kept.str();
        std::erase(text, '\n');
        return text;
    }

private:
    std::filesystem::path path_;
};

// Types the keys from the title screen to the question for the UA value.
void typeToTheUaValue(WindowRun& run) {
    for (const auto& [shown, keys] : {std::pair{"Welcome to BARNVENT", "\r"},
                                      {"What is a Ventilation Graph?", "\r"},
                                      {"Which would you like to change", "n"},
                                      {"You are now ready to enter", "\r"}}) {
        ASSERT_TRUE(run.waitFor(shown)) << shown;
        run.type(keys);
    }
    ASSERT_TRUE(run.waitFor("UA ="));
}

// The keys the title screen and the explanation take, and the answer n to the first menu, in
// a key record.
constexpr std::string_view keysToTheUaValue = "{Enter}{Enter}n{Enter}";

TEST(BarnventOnPty, EscAndTheKeysTypedAfterItAreKeysAsTyped) {
    // 1, Esc, [, 3, 4, Enter, as a person types them: Esc clears the line, [34 is typed, and
    // Enter rings the bell for a mistyped number, which is typed again in its place.
    const RecordFile record("esc-typed");
    WindowRun run({}, true, record.arguments());
    run.start();
    typeToTheUaValue(run);
    for (const char* key : {"1", "\x1b", "[", "3", "4", "\r"}) {
        run.type(key);
        std::this_thread::sleep_for(150ms);
    }
    run.settle();
    EXPECT_NE(run.output().find('\a'), std::string::npos) << "no bell for the mistyped number";
    EXPECT_EQ(run.window().rowText(5).find("P ="), std::string::npos) << "the number was taken";
    run.type("1000\r");
    ASSERT_TRUE(run.waitFor("P ="));
    run.type("\x03");
    EXPECT_EQ(run.waitForEnd(), 255);
    EXPECT_EQ(record.keys(), std::string(keysToTheUaValue) + "1{Esc}[34{Enter}1000{Enter}{Break}");
}

TEST(BarnventOnPty, ALongTerminalStringIsDroppedWhole) {
    // A clipboard answer of 5,000 bytes between two digits of the UA value.
    for (const char* end : {"\x07", "\x1b\\"}) {
        SCOPED_TRACE(end[0] == '\a' ? "ended by BEL" : "ended by ESC \\");
        const RecordFile record("long-string");
        WindowRun run({}, true, record.arguments());
        run.start();
        typeToTheUaValue(run);
        ASSERT_TRUE(run.sendReading("1\x1b]52;c;" + std::string(5000, 'z') + end + "2\r"));
        ASSERT_TRUE(run.waitFor("P ="));
        EXPECT_NE(run.window().rowText(9).find("UA = 12"), std::string::npos) << run.window().rowText(9);
        run.type("\x03");
        EXPECT_EQ(run.waitForEnd(), 255);
        EXPECT_EQ(record.keys(), std::string(keysToTheUaValue) + "12{Enter}{Break}");
    }
}

TEST(BarnventOnPty, CtrlCEndsTheProgramBeforeTheKeysTypedAheadOfIt) {
    // 100,000 pasted digits at a menu that ignores them, then Ctrl+C, in the paste or just after
    // it: the program reads the input as it comes, also while keys wait, and ends as soon as it
    // reads the Ctrl+C, without acting on the digits still waiting. Acting on all of them takes
    // seconds.
    constexpr std::size_t pasted = 100000;
    for (const bool inThePaste : {true, false}) {
        SCOPED_TRACE(inThePaste ? "Ctrl+C in the paste" : "Ctrl+C just after the paste");
        const RecordFile record("typed-ahead");
        WindowRun run({}, true, record.arguments());
        run.start();
        ASSERT_TRUE(run.waitFor("Welcome to BARNVENT"));
        run.type("\r");
        ASSERT_TRUE(run.waitFor("What is a Ventilation Graph?"));
        run.type("\r");
        ASSERT_TRUE(run.waitFor("Which would you like to change"));
        ASSERT_TRUE(run.sendReading(std::string(pasted, '1') + (inThePaste ? "\x03" : "")));
        if (!inThePaste) {
            // Once the program has read the paste and works through it.
            ASSERT_TRUE(run.waitUntilInputRead());
            run.type("\x03");
        }
        EXPECT_EQ(run.waitForEnd(), 255);
        const std::string keys = record.keys();
        ASSERT_TRUE(keys.ends_with("{Break}")) << keys.substr(0, 100);
        EXPECT_LT(static_cast<std::size_t>(std::count(keys.begin(), keys.end(), '1')), pasted)
            << "every digit typed ahead of Ctrl+C was acted on";
    }
}

TEST(BarnventOnPty, AWindowLargerThanTheScreenKeepsItsOwnColoursBeyondIt) {
    TerminalKind kind;
    kind.columns = 100;
    kind.rows = 40;
    WindowRun run(kind, true);
    run.start();
    ASSERT_TRUE(run.waitFor("Welcome to BARNVENT"));
    run.settle();
    {
        SCOPED_TRACE("the title screen");
        expectNothingBeyondTheScreen(run.window());
    }
    typeDefaultDairyRun(run);
    run.type("y");
    ASSERT_TRUE(run.waitFor("Which Is Your Choice (o, i, a, b, e, n, q)?"));
    run.settle();
    {
        SCOPED_TRACE("the change menu");
        expectNothingBeyondTheScreen(run.window());
    }
    run.type("q");
    EXPECT_EQ(run.waitForEnd(), 0);
}

TEST(BarnventOnPty, UnderGnuScreenWithoutAnAlternateScreenTheEndLeavesTheTerminalsOwnColours) {
    // GNU screen without altscreen keeps what the program last drew when it leaves: the model
    // window keeps its cells when the alternate screen is left, as that does.
    TerminalKind kind;
    kind.term = "screen";
    kind.extraEnvironment = {{"STY", "1.pts-0.host"}};
    WindowRun run(kind, true);
    ASSERT_TRUE(run.waitFor("Welcome to BARNVENT"));
    typeDefaultDairyRun(run);
    run.type("n");
    EXPECT_EQ(run.waitForEnd(), 0);
    int coloured = 0;
    int drawn = 0;
    for (int row = 1; row <= run.window().rows(); ++row) {
        for (int col = 1; col <= run.window().columns(); ++col) {
            const ScreenModel::Cell& cell = run.window().at(col, row);
            coloured +=
                cell.bg != ScreenModel::defaultColour || cell.fg != ScreenModel::defaultColour ? 1 : 0;
            drawn += cell.ch != U' ' ? 1 : 0;
        }
    }
    EXPECT_EQ(coloured, 0) << "cells left in the program's colours";
    EXPECT_EQ(drawn, 0) << "the graph left behind";
    EXPECT_FALSE(run.window().coloured()) << "the shell would go on in the program's colours";
}

TEST(BarnventOnPty, InALocaleWithoutUtf8OnlySevenBitBytesAreSent) {
    // An 8-bit terminal takes the bytes 0x80 to 0x9F as controls.
    TerminalKind kind;
    kind.locale = "C";
    WindowRun run(kind, true);
    run.start();
    ASSERT_TRUE(run.waitFor("Welcome to BARNVENT"));
    typeDefaultDairyRun(run);
    run.settle();
    // The graph's frame in the terminal's line-drawing set.
    const ScreenModel::Cell corner = run.window().at(6, 1);
    EXPECT_EQ(corner.ch, U'l');
    EXPECT_TRUE(corner.lineDrawing);
    EXPECT_TRUE(run.window().at(6, 2).lineDrawing);
    EXPECT_EQ(run.window().at(6, 2).ch, U'x');
    // Each of the graph's lines in a character of its own, as it is and not through the
    // line-drawing set: the CO2 line, the moisture line, the temperature line.
    for (const char32_t own : {U'=', U'~', U'*'}) {
        int cells = 0;
        for (int row = 1; row <= 25; ++row) {
            for (int col = 1; col <= 47; ++col) {
                const ScreenModel::Cell& cell = run.window().at(col, row);
                cells += cell.ch == own && !cell.lineDrawing ? 1 : 0;
            }
        }
        EXPECT_GE(cells, 8) << "line drawn as " << static_cast<char>(own);
    }
    run.type("n");
    EXPECT_EQ(run.waitForEnd(), 0);
    std::size_t eightBit = 0;
    for (const char byte : run.output()) eightBit += static_cast<unsigned char>(byte) >= 0x80;
    EXPECT_EQ(eightBit, 0U);
}

TEST(BarnventOnPty, ABrokenCharacterLosesNoKeyOfItsReadNorOfTheRecord) {
    const RecordFile record("broken");
    WindowRun run({}, true, record.arguments());
    run.start();
    ASSERT_TRUE(run.waitFor("Welcome to BARNVENT"));
    // The title and the explanation pass on any key: a broken byte is one, the letter the next.
    run.type("\xFFy");
    ASSERT_TRUE(run.waitFor("Which would you like to change"));
    // The menu ignores the broken character and takes the n read with it.
    run.type("\xE2\x82n");
    ASSERT_TRUE(run.waitFor("You are now ready to enter"));
    run.type("\xE2\x82\x03");
    EXPECT_EQ(run.waitForEnd(), 255);
    EXPECT_EQ(record.keys(), "{Other}y{Other}n{Break}") << "Ctrl+C is lost or keys before it acted on";
}

} // namespace
} // namespace barnvent
