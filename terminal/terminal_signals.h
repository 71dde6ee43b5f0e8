#pragma once

#include <string_view>

namespace barnvent {

// Notes the termination signals (SIGTERM, SIGHUP, SIGINT) from now on, as the guard below does,
// for a program that has not taken the terminal yet: one that arrives at its very start then ends
// it as it would later (255 for SIGINT, as Ctrl+C), not by the signal's default. A signal ignored
// when the program started stays ignored, but for SIGTERM. The guard made later takes the note
// over, and the handlers stay to the program's end.
void noteTerminationSignals();
// The first termination signal noted, 0 if none.
int terminationSignalNoted();
// The exit code of a program ended by a termination signal: 255 for SIGINT, else 128 + its number.
int exitCodeOfTermination(int signal);

// The signals while the program owns the terminal. Termination signals (SIGTERM, SIGHUP, SIGINT),
// window size changes, a stop asked for (SIGTSTP) and going on after a stop (SIGCONT) only note
// themselves and wake the device through a pipe, so that the device answers them between keys:
// the terminal restored by the ordinary way out, or given back for the stop and taken again.
// Every other signal whose default ends the process writes the saved reset sequence, puts the
// terminal modes back and then takes its default action, so that the exit status tells the
// signal: the faults (SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS), SIGQUIT, SIGXCPU,
// the user signals SIGUSR1 and SIGUSR2 and the timers SIGALRM, SIGVTALRM and SIGPROF (the program
// sets none). SIGPIPE is ignored: a write to a terminal that went away fails instead, and the
// closed terminal ends the program as SIGHUP does. A signal that was ignored when the program started stays
// ignored, but for the faults. One guard at a time; its destructor puts back the handlers and the terminal
// modes.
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
    // Whether a stop was asked for since the last call; clears the note.
    bool takeStop();
    // Whether the process went on after a stop since the last call; clears the note.
    bool takeContinue();
    // Whether the program may be stopped: SIGTSTP was not ignored when it started.
    bool mayStop() const;
    // Stops the process as SIGTSTP does by default, or its whole process group as the terminal
    // does for Ctrl+Z in its cooked mode (SIGTSTP to every process of it, this one with it);
    // returns once the process goes on.
    enum class Stopped { thisProcess, processGroup };
    void stopProcess(Stopped whom);

    // Puts the terminal modes back as they were when the guard was made.
    void restoreModes() const;
};

} // namespace barnvent
