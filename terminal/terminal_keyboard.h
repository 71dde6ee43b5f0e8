#pragma once

#include "console/key.h"
#include "terminal/terminal_answers.h"
#include "terminal/terminal_clock.h"
#include "terminal/terminal_keys.h"
#include "terminal/terminal_late_answers.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <vector>

namespace barnvent {

// The keyboard side of the terminal device: the bytes and key codes ncurses reads, with the
// terminal's late answers kept out of them, decoded and queued. It reads all the input there is
// whenever it is asked for a key, also while keys wait, so that a Ctrl+C is found as soon as it
// comes however much was typed ahead of it. It knows nothing of what the terminal shows; what it
// meets on the way (a signal, a changed window) it hands to its owner.
class TerminalKeyboard {
public:
    // The most keys kept waiting: more than anyone types ahead, about 12 MB. Keys past it are
    // dropped until the program has taken some (the owner is told, so that the user hears it);
    // Break, Ctrl+Z and a changed window still count.
    static constexpr std::size_t mostKeysWaiting = 1'000'000;

    // What the keyboard needs from the device while it waits for keys.
    class Owner {
    public:
        virtual ~Owner() = default;
        // Before each read: a signal noted meanwhile may end the program, stop it or repaint.
        virtual void checkSignals() = 0;
        // ncurses saw the window change size.
        virtual void windowResized() = 0;
        // The signals' wake-up descriptor became readable.
        virtual void takeWakeUps() = 0;
        // Whether the program may act on the key now; a key refused says so (the bell) and is gone.
        virtual bool acceptKey(const Key& key) = 0;
        // Ctrl+Z was typed: the program is to stop as other full-screen programs do.
        virtual void stopAsked() = 0;
        // Keys begin to be dropped, the queue being full: the user is to know (the bell). Told
        // once for each run of dropped keys, not for every key.
        virtual void keysOverflow() = 0;

    protected:
        // An owner is told through this interface, never copied or moved through it.
        Owner() = default;
        Owner(const Owner&) = default;
        Owner(Owner&&) = default;
        Owner& operator=(const Owner&) = default;
        Owner& operator=(Owner&&) = default;
    };

    // One byte or key code as ncurses' wgetch gives it; ERR when nothing more is there for now.
    using ReadInput = std::function<TerminalInput()>;

    // Keys from the terminal on `terminalFd` through ncurses' standard screen; `signalWakeFd` is
    // watched beside it for signals. The waits for the rest of an answer go by `waitClock`.
    TerminalKeyboard(int terminalFd, int signalWakeFd, TerminalClock& waitClock);
    // Keys from `source`, with `terminalFd` watched for more.
    TerminalKeyboard(int terminalFd, int signalWakeFd, ReadInput source, TerminalClock& waitClock);

    // The keys typed while the terminal was asked about itself, and the rest of an answer cut off
    // then, which comes among the keys however late.
    void takeAnswers(const TerminalAnswers& answers, Owner& owner);

    bool hasKey() const { return !keys.empty(); }
    // The oldest key waiting; only when hasKey(). Once Break is typed it is the only key waiting.
    Key takeKey();
    // How many keys were dropped because the queue was full.
    std::size_t keysDropped() const { return dropped; }

    // Takes what input there is; with `block`, waits until there is a key.
    void pump(bool block, Owner& owner);

private:
    void takeTerminalInput(Owner& owner);
    void takeKeys(const std::vector<TerminalInput>& inputs, Owner& owner);
    void queueKey(const Key& key, Owner& owner);
    bool breakWaiting() const;
    [[noreturn]] void terminalGone() const;

    int inputFd;
    int wakeFd;
    ReadInput readInput;
    TerminalClock& clock;
    std::deque<Key> keys;
    std::size_t dropped = 0;
    bool dropping = false; // the last key that came was dropped
    LateAnswerFilter lateAnswers;
    TypedCharacters typedCharacters;
};

} // namespace barnvent
