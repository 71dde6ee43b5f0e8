// The keyboard side of the terminal device on its own: input fed as ncurses would give it, the
// terminal and the signals' wake-up as pipes.

#include "console/program_exit.h"
#include "terminal/terminal_keyboard.h"
#include "tests/terminal/manual_clock.h"

#include <chrono>
#include <csignal>
#include <cstddef>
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

using namespace std::chrono_literals;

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
    void keysOverflow() override { ++overflows; }
    bool refusing = false; // as the device while its window is too small
    int refused = 0;
    int stops = 0;
    int overflows = 0;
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
    input.feed("\xC3y\xE2\x82\xC3\xA9\xFFz");
    keyboard.pump(false, owner);
    const Key other = Key::of(SpecialKey::other);
    EXPECT_EQ(keysTaken(keyboard), (std::vector<Key>{other, Key::character('y'), other, Key::character(130),
                                                     other, Key::character('z')}));
    input.feed("\xE2\x82\x03");
    keyboard.pump(false, owner);
    EXPECT_EQ(keysTaken(keyboard), std::vector<Key>{Key::breakKey()});
}

TEST_F(TerminalKeyboardTest, BreakIsTheOnlyKeyLeftWaiting) {
    // Whatever was typed ahead of Ctrl+C is not acted on, nor what comes after it in the same read.
    input.feed("12\r\x1b[1~");
    keyboard.pump(false, owner);
    ASSERT_TRUE(keyboard.hasKey());
    input.feed("34\x03"
               "56\x1a");
    keyboard.pump(false, owner);
    EXPECT_EQ(keysTaken(keyboard), std::vector<Key>{Key::breakKey()});
    EXPECT_EQ(owner.stops, 0) << "Ctrl+Z after Ctrl+C stopped the program";
}

TEST_F(TerminalKeyboardTest, CtrlCEndsAStringOrASequenceBegun) {
    for (const std::string_view begun : {"\x1b]", "\x1bP", "\x1b_", "\x1b]52;c;QUJD", "\x1b[?6", "\x1bO"}) {
        SCOPED_TRACE(begun);
        input.feed(std::string(begun) + "\x03");
        keyboard.pump(false, owner);
        EXPECT_EQ(keysTaken(keyboard), std::vector<Key>{Key::breakKey()});
    }
}

TEST_F(TerminalKeyboardTest, KeysPastTheMostKeptAreDroppedButBreakIsNot) {
    // A source of a million and five digits, then Ctrl+Z, then Ctrl+C, without a queue of its own.
    constexpr std::size_t digits = TerminalKeyboard::mostKeysWaiting + 5;
    std::size_t given = 0;
    TerminalKeyboard flooded(
        terminal.reading(), wake.reading(),
        [&given]() -> TerminalInput {
            ++given;
            if (given <= digits) return {OK, '1'};
            if (given == digits + 1) return {OK, 26};
            if (given == digits + 2) return {OK, 3};
            return {ERR, 0};
        },
        clock);
    flooded.pump(false, owner);
    EXPECT_EQ(flooded.keysDropped(), 5U);
    EXPECT_EQ(owner.overflows, 1) << "the user hears once that keys are dropped";
    EXPECT_EQ(owner.stops, 1) << "Ctrl+Z still counts past the most keys kept";
    ASSERT_TRUE(flooded.hasKey());
    EXPECT_EQ(flooded.takeKey(), Key::breakKey());
    EXPECT_FALSE(flooded.hasKey());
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

TEST_F(TerminalKeyboardTest, KeysTypedWhileTheTerminalWasAskedAreRefusedAsAnyOther) {
    // A window too small from the start: what was typed during the questions only rings the bell.
    owner.refusing = true;
    TerminalAnswers answers;
    answers.typed = "12\r";
    keyboard.takeAnswers(answers, owner);
    EXPECT_EQ(keysTaken(keyboard), std::vector<Key>{});
    EXPECT_EQ(owner.refused, 3);
    answers.typed = "1\x03";
    keyboard.takeAnswers(answers, owner);
    EXPECT_EQ(keysTaken(keyboard), std::vector<Key>{Key::breakKey()});
}

TEST_F(TerminalKeyboardTest, CtrlZTypedWhileTheTerminalWasAskedStopsTheProgram) {
    TerminalAnswers answers;
    answers.typed = "1\x1a"
                    "2";
    keyboard.takeAnswers(answers, owner);
    EXPECT_EQ(owner.stops, 1);
    EXPECT_EQ(keysTaken(keyboard), characters("12"));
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

TEST_F(TerminalKeyboardTest, ALoneEscapeIsTheEscapeKeyOnceItsShortWaitHasRunOut) {
    const std::vector<Key> escape{Key::of(SpecialKey::escape)};
    input.feed("\x1b");
    keyboard.pump(false, owner);
    EXPECT_FALSE(keyboard.hasKey()) << "a sequence's next byte may follow";
    clock.advance(LateAnswerFilter::escapeSequenceGap - 1ms);
    keyboard.pump(false, owner);
    EXPECT_FALSE(keyboard.hasKey()) << "the wait ran out too soon";
    clock.advance(1ms);
    keyboard.pump(false, owner);
    EXPECT_EQ(keysTaken(keyboard), escape);
    // Waiting for a key, the wait after a lone Escape is as long, not an answer's gap.
    clock.set(10s);
    input.feed("\x1b");
    keyboard.pump(true, owner);
    EXPECT_EQ(clock.now(), ManualClock::TimePoint{} + 10s + LateAnswerFilter::escapeSequenceGap);
    EXPECT_EQ(keysTaken(keyboard), escape);
}

TEST_F(TerminalKeyboardTest, TheWaitNcursesMadeForASequenceCountsAsTheEscapesOwn) {
    // ncurses waits inside its read for the rest of a key's sequence after an Escape: the input
    // of one go of reading counts as come when it began, so that a lone Escape is the Escape key
    // as soon as ncurses gives it, and the bytes it gives after waiting still follow the Escape.
    std::deque<TerminalInput> pending;
    TerminalKeyboard waiting(
        terminal.reading(), wake.reading(),
        [&]() -> TerminalInput {
            if (pending.empty()) return {ERR, 0};
            const TerminalInput next = pending.front();
            pending.pop_front();
            if (next == TerminalInput{OK, 27}) clock.advance(LateAnswerFilter::escapeSequenceGap);
            return next;
        },
        clock);
    pending.push_back({OK, 27});
    waiting.pump(false, owner);
    EXPECT_EQ(keysTaken(waiting), std::vector<Key>{Key::of(SpecialKey::escape)});
    for (const char byte : std::string_view("\x1b[?62cy"))
        pending.push_back({OK, static_cast<unsigned char>(byte)});
    waiting.pump(false, owner);
    EXPECT_EQ(keysTaken(waiting), characters("y")) << "the answer was typed";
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
