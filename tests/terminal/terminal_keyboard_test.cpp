// The keyboard side of the terminal device on its own: input fed as ncurses would give it, the
// terminal and the signals' wake-up as pipes.

#include "console/program_exit.h"
#include "terminal/terminal_keyboard.h"
#include "tests/terminal/manual_clock.h"

#include <csignal>
#include <cstdint>
#include <curses.h>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace barnvent {
namespace {

struct Pipe {
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        closeReading();
        closeWriting();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    int reading() const { return fds[0]; }
    void write(std::string_view bytes) const {
        ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void drain() const {
        char byte = 0;
        ASSERT_EQ(::read(fds[0], &byte, 1), 1);
    }
    void closeReading() { closeEnd(0); }
    void closeWriting() { closeEnd(1); }

private:
    void closeEnd(int end) {
        if (fds[end] >= 0) ::close(fds[end]);
        fds[end] = -1;
    }
    int fds[2] = {-1, -1};
};

// Input as ncurses would give it: what was fed, then nothing for now.
class FedInput {
public:
    void feed(std::string_view bytes) {
        for (const char byte : bytes) inputs_.push_back({OK, static_cast<unsigned char>(byte)});
    }
    void feedKeyCode(int code) { inputs_.push_back({KEY_CODE_YES, static_cast<unsigned>(code)}); }
    TerminalKeyboard::ReadInput source() {
        return [this] {
            if (inputs_.empty()) return TerminalInput{ERR, 0};
            const TerminalInput input = inputs_.front();
            inputs_.pop_front();
            return input;
        };
    }

private:
    std::deque<TerminalInput> inputs_;
};

struct CountingOwner : TerminalKeyboard::Owner {
    void checkSignals() override { ++signalChecks; }
    void windowResized() override { ++resizes; }
    void takeWakeUps() override {
        ++wakeUps;
        if (onWakeUp) onWakeUp();
    }
    bool acceptKey(const Key& key) override {
        if (!refusing || key == Key::breakKey()) return true;
        ++refused;
        return false;
    }
    void stopAsked() override { ++stops; }
    bool refusing = false; // as the device while its window is too small
    int refused = 0;
    int stops = 0;
    int signalChecks = 0;
    int resizes = 0;
    int wakeUps = 0;
    std::function<void()> onWakeUp;
};

std::vector<Key> keysTaken(TerminalKeyboard& keyboard) {
    std::vector<Key> keys;
    while (keyboard.hasKey()) keys.push_back(keyboard.takeKey());
    return keys;
}

std::vector<Key> characters(std::string_view text) {
    std::vector<Key> keys;
    for (const char c : text) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
    return keys;
}

// A keyboard on fed input, with the terminal and the wake-up as pipes.
class TerminalKeyboardTest : public ::testing::Test {
protected:
    Pipe terminal;
    Pipe wake;
    FedInput input;
    ManualClock clock;
    TerminalKeyboard keyboard{terminal.reading(), wake.reading(), input.source(), clock};
    CountingOwner owner;
};

TEST_F(TerminalKeyboardTest, TakesKeysInTheOrderTypedWithTheTerminalsAnswersLeftOut) {
    input.feed("a\x1b[?64;1;2;4c");
    input.feedKeyCode(KEY_UP);
    input.feed("b\x1b[6;20;10t\r");
    keyboard.pump(false, owner);
    std::vector<Key> expected = characters("a");
    expected.push_back(Key::of(SpecialKey::up));
    expected.push_back(Key::character('b'));
    expected.push_back(Key::of(SpecialKey::enter));
    EXPECT_EQ(keysTaken(keyboard), expected);
    EXPECT_EQ(owner.signalChecks, 1) << "signals are looked at before the keys are read";
}

TEST_F(TerminalKeyboardTest, ABrokenCharacterIsOneKeyAndTakesNoneAfterIt) {
    input.feed("\xC3y\xE2\x82\xC3\xA9\xFF\x03");
    keyboard.pump(false, owner);
    const Key other = Key::of(SpecialKey::other);
    EXPECT_EQ(keysTaken(keyboard), (std::vector<Key>{other, Key::character('y'), other, Key::character(130),
                                                     other, Key::breakKey()}));
}

TEST_F(TerminalKeyboardTest, KeysTheOwnerRefusesAreGoneButBreakIsNever) {
    owner.refusing = true;
    input.feed("1000\r\x03");
    keyboard.pump(false, owner);
    EXPECT_EQ(keysTaken(keyboard), std::vector<Key>{Key::breakKey()});
    EXPECT_EQ(owner.refused, 5);
    owner.refusing = false;
    input.feed("y");
    keyboard.pump(false, owner);
    EXPECT_EQ(keysTaken(keyboard), characters("y")) << "keys count again once the owner takes them";
}

TEST_F(TerminalKeyboardTest, CtrlZAsksTheOwnerToStopAndIsNoKey) {
    input.feed("a\x1a"
               "b");
    input.feedKeyCode(KEY_SUSPEND); // where the terminal's description names Ctrl+Z so
    keyboard.pump(false, owner);
    EXPECT_EQ(keysTaken(keyboard), characters("ab"));
    EXPECT_EQ(owner.stops, 2);
}

TEST_F(TerminalKeyboardTest, AChangedWindowGoesToTheOwnerAndIsNoKey) {
    input.feed("x");
    input.feedKeyCode(KEY_RESIZE);
    input.feed("y");
    keyboard.pump(false, owner);
    EXPECT_EQ(keysTaken(keyboard), characters("xy"));
    EXPECT_EQ(owner.resizes, 1);
}

TEST_F(TerminalKeyboardTest, KeysTypedWhileTheTerminalWasAskedComeFirstAndALateRestIsDropped) {
    TerminalAnswers answers;
    answers.typed = "12";
    answers.unfinished = "\x1b[?64;1;";
    keyboard.takeAnswers(answers, owner);
    EXPECT_EQ(keysTaken(keyboard), characters("12")) << "the cut-off answer is held, not given as keys";
    input.feed("2;4c3");
    keyboard.pump(false, owner);
    EXPECT_EQ(keysTaken(keyboard), characters("3"));
}

TEST_F(TerminalKeyboardTest, WaitsThroughSignalsUntilAKeyComes) {
    // A signal wakes the wait; the key arrives with it.
    owner.onWakeUp = [&] {
        wake.drain();
        input.feed("k");
    };
    wake.write("s");
    keyboard.pump(true, owner);
    EXPECT_EQ(owner.wakeUps, 1);
    EXPECT_EQ(owner.signalChecks, 2) << "signals are looked at again after the wake-up";
    EXPECT_EQ(keysTaken(keyboard), characters("k"));
}

TEST_F(TerminalKeyboardTest, AClosedTerminalEndsTheProgramAsAHangUpDoes) {
    terminal.closeWriting();
    try {
        keyboard.pump(true, owner);
        FAIL() << "the wait for a key went on after the terminal was closed";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 128 + SIGHUP);
    }
}

} // namespace
} // namespace barnvent
