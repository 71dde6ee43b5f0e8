#pragma once

#include <string_view>

namespace barnvent {

// The signals while the program owns the terminal. Termination signals (SIGTERM, SIGHUP, SIGINT)
// and window size changes only note themselves and wake the device through a pipe, so that the
// terminal is restored by the ordinary way out; fatal signals (SIGSEGV, SIGABRT, SIGBUS, SIGFPE)
// write the saved reset sequence, put the terminal modes back and then take their default
// action. A termination signal that was ignored when the program started stays ignored.
// One guard at a time; its destructor puts back the handlers and the terminal modes.
class TerminalSignals {
public:
    explicit TerminalSignals(int terminalFd);
    ~TerminalSignals();
    TerminalSignals(const TerminalSignals&) = delete;
    TerminalSignals& operator=(const TerminalSignals&) = delete;

    // What a fatal signal writes to the terminal before the process ends. Safe to call at any
    // time: a signal sees either the old sequence or the new one, never half of one.
    void setResetSequence(std::string_view bytes);

    // Readable when a signal has arrived since the last takeWakeUps.
    int wakeFd() const;
    void takeWakeUps();
    // The first termination signal that arrived, 0 if none.
    int terminationSignal() const;
    // Whether the window size changed since the last call; clears the note.
    bool takeResize();

    // Puts the terminal modes back as they were when the guard was made.
    void restoreModes() const;
};

} // namespace barnvent
