#pragma once

#include "bench/pty_terminal.h"

#include <chrono>
#include <string>
#include <sys/types.h>

namespace barnvent {

// How the program ended.
struct ProgramEnd {
    int status = -1;             // exit code, or 128 + the signal that killed it
    long peakResidentKiB = 0;    // ru_maxrss of the process
    double processorSeconds = 0; // user and system time of the process
};

// The real barnvent binary on a pseudo-terminal that plays the given kind of terminal, with
// that terminal's TERM and 80x25 cells.
class ProgramOnPty {
public:
    using Clock = std::chrono::steady_clock;

    ProgramOnPty(const std::string& binary, TerminalKind kind, bool keepBytes = false);
    ~ProgramOnPty();
    ProgramOnPty(const ProgramOnPty&) = delete;
    ProgramOnPty& operator=(const ProgramOnPty&) = delete;

    Clock::time_point started() const { return started_; }
    PtyTerminal& terminal() { return terminal_; }

    // Waits until the program waits for a key with all it wrote read and counted. After a key,
    // pass the program's sleep count from before it was typed, so that the wait cannot end
    // before the program has woken up for the key. False if the time ran out first.
    bool waitUntilWaiting(std::chrono::milliseconds limit, long sleepsBefore = -1);
    // How often the program has gone to sleep so far.
    long sleeps() const;
    // Types the bytes and waits until the program waits for the next key.
    bool type(const std::string& bytes, std::chrono::milliseconds limit = std::chrono::seconds(10));
    // Waits for the program to end, and then for the last of its output.
    ProgramEnd waitForEnd(std::chrono::milliseconds limit = std::chrono::seconds(10));

private:
    bool waitingForKey() const;

    PtyTerminal terminal_;
    pid_t pid_ = -1;
    Clock::time_point started_;
};

// The bytes a terminal sends for the keys of a key script (characters as typed, Enter as
// carriage return, Backspace as DEL, Esc).
std::string terminalBytesOfKeys(std::string_view script);

} // namespace barnvent
