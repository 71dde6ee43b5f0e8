#include "terminal/terminal_keyboard.h"

#include "console/program_exit.h"

#include <cerrno>
#include <csignal>
#include <curses.h>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <utility>

namespace barnvent {

namespace {

constexpr int exitSignalBase = 128;
constexpr unsigned ctrlZ = 26;

// Bytes and key codes: the typed characters are read from the bytes here, since ncurses' own
// reading of them drops what follows a broken one.
TerminalInput readFromCurses() {
    const int got = wgetch(stdscr);
    if (got == ERR) return {ERR, 0};
    return {got >= KEY_MIN ? KEY_CODE_YES : OK, static_cast<unsigned>(got)};
}

} // namespace

TerminalKeyboard::TerminalKeyboard(int terminalFd, int signalWakeFd, TerminalClock& waitClock)
    : TerminalKeyboard(terminalFd, signalWakeFd, readFromCurses, waitClock) {}

TerminalKeyboard::TerminalKeyboard(int terminalFd, int signalWakeFd, ReadInput source,
                                   TerminalClock& waitClock)
    : inputFd(terminalFd), wakeFd(signalWakeFd), readInput(std::move(source)), clock(waitClock) {}

void TerminalKeyboard::takeAnswers(const TerminalAnswers& answers, Owner& owner) {
    // What was typed meanwhile is taken as any typed bytes are, Ctrl+Z and Ctrl+C among them.
    std::vector<TerminalInput> typed;
    for (const char byte : answers.typed) typed.push_back({OK, static_cast<unsigned char>(byte)});
    takeKeys(typed, owner);
    // The rest of an answer cut off by the time limit comes among the keys, however late: the
    // terminal sent it before anything the user types after it.
    takeKeys(lateAnswers.takeCutOff(answers.unfinished), owner);
}

Key TerminalKeyboard::takeKey() {
    const Key key = keys.front();
    keys.pop_front();
    return key;
}

void TerminalKeyboard::terminalGone() const {
    throw ProgramExit{exitSignalBase + SIGHUP};
}

void TerminalKeyboard::takeKeys(const std::vector<TerminalInput>& inputs, Owner& owner) {
    for (const TerminalInput& input : inputs) {
        for (const TerminalInput& character : typedCharacters.take(input)) {
            // Nothing typed after Break counts: the program ends.
            if (breakWaiting()) return;
            // In raw mode the terminal sends Ctrl+Z as a byte rather than stopping the program;
            // ncurses names it the suspend key where the terminal's description says so (linux).
            if (character == TerminalInput{OK, ctrlZ} ||
                character == TerminalInput{KEY_CODE_YES, static_cast<unsigned>(KEY_SUSPEND)}) {
                owner.stopAsked();
                continue;
            }
            if (const std::optional<Key> key = decodeTerminalInput(character)) queueKey(*key, owner);
        }
    }
}

void TerminalKeyboard::queueKey(const Key& key, Owner& owner) {
    if (key.kind == Key::Kind::breakKey) {
        // Break ends the program before any key typed ahead of it is acted on, and what was
        // typed after it is dropped as the terminal drops it for Ctrl+C in the shell, so that the
        // shell is not handed the rest of a paste.
        keys.clear();
        keys.push_back(key);
        ::tcflush(inputFd, TCIFLUSH);
        return;
    }
    if (!owner.acceptKey(key)) return;
    if (keys.size() >= mostKeysWaiting) {
        ++dropped;
        if (!dropping) owner.keysOverflow();
        dropping = true;
        return;
    }
    dropping = false;
    keys.push_back(key);
}

bool TerminalKeyboard::breakWaiting() const {
    return !keys.empty() && keys.front().kind == Key::Kind::breakKey;
}

void TerminalKeyboard::takeTerminalInput(Owner& owner) {
    // Input read in one go counts as come when the reading began: it was waiting then, but for
    // the bytes ncurses waited for after an Escape, which came within its delay of the Escape.
    const TerminalClock::TimePoint arrived = clock.now();
    while (!breakWaiting()) {
        const TerminalInput input = readInput();
        if (input.result == ERR) break;
        if (input.result == KEY_CODE_YES && input.value == KEY_RESIZE) {
            owner.windowResized();
            continue;
        }
        takeKeys(lateAnswers.take(input, arrived), owner);
    }
    takeKeys(lateAnswers.timePassed(clock.now()), owner);
}

void TerminalKeyboard::pump(bool block, Owner& owner) {
    for (;;) {
        owner.checkSignals();
        takeTerminalInput(owner);
        if (!keys.empty() || !block) return;
        pollfd watched[2] = {{inputFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        // Held input that may be an answer waits only so long for its next byte.
        const int ready = clock.wait(watched, 2, lateAnswers.deadline());
        if (ready < 0) {
            if (errno == EINTR) continue;
            terminalGone();
        }
        if (ready == 0) {
            takeKeys(lateAnswers.timePassed(clock.now()), owner);
            continue;
        }
        if (watched[1].revents != 0) owner.takeWakeUps();
        if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) terminalGone();
        if ((watched[0].revents & POLLIN) != 0) {
            // Readable with nothing to read is the end of the input: the terminal was closed.
            int available = 0;
            if (::ioctl(inputFd, FIONREAD, &available) != 0 || available == 0) terminalGone();
        }
    }
}

} // namespace barnvent
