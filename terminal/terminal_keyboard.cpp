#include "terminal/terminal_keyboard.h"

#include "console/program_exit.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <curses.h>
#include <optional>
#include <poll.h>
#include <sys/ioctl.h>
#include <utility>

namespace barnvent {

namespace {

// How long the start of a late answer waits for its rest before it counts as keys.
constexpr auto lateAnswerRestLimit = std::chrono::milliseconds(300);
constexpr int exitSignalBase = 128;

// Bytes and key codes: the typed characters are read from the bytes here, since ncurses' own
// reading of them drops what follows a broken one.
TerminalInput readFromCurses() {
    const int got = wgetch(stdscr);
    if (got == ERR) return {ERR, 0};
    return {got >= KEY_MIN ? KEY_CODE_YES : OK, static_cast<unsigned>(got)};
}

} // namespace

TerminalKeyboard::TerminalKeyboard(int terminalFd, int signalWakeFd)
    : TerminalKeyboard(terminalFd, signalWakeFd, readFromCurses) {}

TerminalKeyboard::TerminalKeyboard(int terminalFd, int signalWakeFd, ReadInput source)
    : inputFd(terminalFd), wakeFd(signalWakeFd), readInput(std::move(source)) {}

void TerminalKeyboard::takeAnswers(const TerminalAnswers& answers) {
    for (const Key& key : keysOfTypedBytes(answers.typed)) keys.push_back(key);
    // The rest of an answer cut off by the time limit comes among the keys, however late: the
    // terminal sent it before anything the user types after it.
    for (const char byte : answers.unfinished)
        takeKeys(lateAnswers.take({OK, static_cast<unsigned char>(byte)}));
    takeKeys(lateAnswers.inputPaused());
    waitForAnswerRest = lateAnswers.holding();
}

Key TerminalKeyboard::takeKey() {
    const Key key = keys.front();
    keys.pop_front();
    return key;
}

void TerminalKeyboard::terminalGone() const {
    throw ProgramExit{exitSignalBase + SIGHUP};
}

void TerminalKeyboard::takeKeys(const std::vector<TerminalInput>& inputs) {
    for (const TerminalInput& input : inputs) {
        for (const TerminalInput& character : typedCharacters.take(input)) {
            if (const std::optional<Key> key = decodeTerminalInput(character)) keys.push_back(*key);
        }
    }
}

void TerminalKeyboard::takeTerminalInput(Owner& owner) {
    const bool wasHolding = lateAnswers.holding();
    for (;;) {
        const TerminalInput input = readInput();
        if (input.result == ERR) break;
        if (input.result == KEY_CODE_YES && input.value == KEY_RESIZE) {
            owner.windowResized();
            continue;
        }
        const bool held = lateAnswers.holding();
        takeKeys(lateAnswers.take(input));
        if (!lateAnswers.holding()) waitForAnswerRest = false;
        if (!held && lateAnswers.holding()) answerHeldSince = std::chrono::steady_clock::now();
    }
    takeKeys(lateAnswers.inputPaused());
    if (wasHolding && lateAnswers.holding() && heldAnswerWaitMs() == 0) takeKeys(lateAnswers.giveUp());
}

int TerminalKeyboard::heldAnswerWaitMs() const {
    if (waitForAnswerRest) return -1;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        answerHeldSince + lateAnswerRestLimit - std::chrono::steady_clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

void TerminalKeyboard::pump(bool block, Owner& owner) {
    for (;;) {
        owner.checkSignals();
        takeTerminalInput(owner);
        if (!keys.empty() || !block) return;
        pollfd watched[2] = {{inputFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
        // A held start of an answer waits only so long for its rest.
        const int waitMs = lateAnswers.holding() ? heldAnswerWaitMs() : -1;
        const int ready = ::poll(watched, 2, waitMs);
        if (ready < 0) {
            if (errno == EINTR) continue;
            terminalGone();
        }
        if (ready == 0) {
            // Keys that start like an answer (Alt+[, say) after all.
            takeKeys(lateAnswers.giveUp());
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
