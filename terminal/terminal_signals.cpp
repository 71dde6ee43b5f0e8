#include "terminal/terminal_signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <termios.h>
#include <unistd.h>

namespace barnvent {

namespace {

constexpr std::array<int, 3> terminationSignals{SIGTERM, SIGHUP, SIGINT};
constexpr std::array<int, 7> faultSignals{SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr std::array<int, 7> endingSignals{SIGQUIT, SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF};
constexpr std::size_t resetCapacity = 256;

// Everything the handlers touch lives here, so that they use nothing but plain memory and
// async-signal-safe calls.
struct SignalState {
    int terminalFd = -1;
    termios savedModes{};
    bool modesSaved = false;
    int pipe[2] = {-1, -1};
    volatile std::sig_atomic_t termination = 0;
    volatile std::sig_atomic_t resized = 0;
    volatile std::sig_atomic_t stopAsked = 0;
    volatile std::sig_atomic_t continued = 0;
    // Two reset buffers: the one in use is never written, the other is filled and then made
    // current with one store.
    char reset[2][resetCapacity] = {};
    std::size_t resetLength[2] = {0, 0};
    volatile std::sig_atomic_t currentReset = -1;
    struct sigaction previous[NSIG] = {};
    bool installed[NSIG] = {};
};

// What the signal handlers leave for the program: by nature process-wide.
SignalState state;        // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)
bool guardExists = false; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

void wake() {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(state.pipe[1], &byte, 1);
    errno = saved;
}

void onTermination(int signal) {
    if (state.termination == 0) state.termination = signal;
    wake();
}

void onResize(int /*signal*/) {
    state.resized = 1;
    wake();
}

void onStop(int /*signal*/) {
    state.stopAsked = 1;
    wake();
}

void onContinue(int /*signal*/) {
    state.continued = 1;
    wake();
}

void onEnding(int signal) {
    const int current = state.currentReset;
    if (current >= 0) {
        const char* bytes = state.reset[current];
        std::size_t left = state.resetLength[current];
        while (left > 0) {
            const ssize_t written = ::write(state.terminalFd, bytes, left);
            if (written <= 0) break;
            bytes += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    if (state.modesSaved) ::tcsetattr(state.terminalFd, TCSANOW, &state.savedModes);
    // The handler was reset to the default on entry and the signal is not blocked in it, so
    // raising it again ends the process the way the signal would have.
    ::raise(signal);
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    if (::sigaction(signal, &action, &state.previous[signal]) == 0) state.installed[signal] = true;
}

bool ignoredAtStart(int signal) {
    struct sigaction current {};
    return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void installTerminationHandlers() {
    for (int signal : terminationSignals) {
        if (signal == SIGTERM || !ignoredAtStart(signal)) install(signal, onTermination, SA_RESTART);
    }
}

void makePipe() {
    if (::pipe(state.pipe) != 0) throw std::runtime_error("cannot make the signal pipe");
    for (int fd : state.pipe) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
}

// Whether noteTerminationSignals installed the handlers: they then stay after the guard, as the
// ones it puts back.
bool notedEarly = false; // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

} // namespace

void noteTerminationSignals() {
    if (notedEarly) return;
    notedEarly = true;
    installTerminationHandlers();
}

int terminationSignalNoted() {
    return state.termination;
}

int exitCodeOfTermination(int signal) {
    constexpr int exitBreak = 255; // as Ctrl+C
    constexpr int exitSignalBase = 128;
    return signal == SIGINT ? exitBreak : exitSignalBase + signal;
}

TerminalSignals::TerminalSignals(int terminalFd) {
    if (guardExists) throw std::logic_error("only one terminal signal guard at a time");
    guardExists = true;
    state.terminalFd = terminalFd;
    state.modesSaved = ::tcgetattr(terminalFd, &state.savedModes) == 0;
    // A signal noted since the program started is still to be answered.
    if (!notedEarly) state.termination = 0;
    state.resized = 0;
    state.stopAsked = 0;
    state.continued = 0;
    state.currentReset = -1;
    makePipe();
    installTerminationHandlers();
    install(SIGWINCH, onResize, SA_RESTART);
    if (!ignoredAtStart(SIGTSTP)) install(SIGTSTP, onStop, SA_RESTART);
    install(SIGCONT, onContinue, SA_RESTART);
    if (!ignoredAtStart(SIGPIPE)) install(SIGPIPE, SIG_IGN, 0);
    const int once = static_cast<int>(SA_RESETHAND | SA_NODEFER);
    for (int signal : faultSignals) install(signal, onEnding, once);
    for (int signal : endingSignals) {
        if (!ignoredAtStart(signal)) install(signal, onEnding, once);
    }
}

TerminalSignals::~TerminalSignals() {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (state.installed[signal]) ::sigaction(signal, &state.previous[signal], nullptr);
        state.installed[signal] = false;
    }
    state.currentReset = -1;
    restoreModes();
    for (int& fd : state.pipe) {
        ::close(fd);
        fd = -1;
    }
    guardExists = false;
}

void TerminalSignals::setResetSequence(std::string_view bytes) {
    const int next = state.currentReset == 0 ? 1 : 0;
    const std::size_t length = bytes.size() < resetCapacity ? bytes.size() : resetCapacity;
    std::memcpy(state.reset[next], bytes.data(), length);
    state.resetLength[next] = length;
    state.currentReset = next;
}

int TerminalSignals::wakeFd() const {
    return state.pipe[0];
}

void TerminalSignals::takeWakeUps() {
    char buffer[64];
    while (::read(state.pipe[0], buffer, sizeof buffer) > 0) {
    }
}

int TerminalSignals::terminationSignal() const {
    return state.termination;
}

bool TerminalSignals::takeResize() {
    const bool resized = state.resized != 0;
    state.resized = 0;
    return resized;
}

bool TerminalSignals::takeStop() {
    const bool asked = state.stopAsked != 0;
    state.stopAsked = 0;
    return asked;
}

bool TerminalSignals::takeContinue() {
    const bool wentOn = state.continued != 0;
    state.continued = 0;
    return wentOn;
}

bool TerminalSignals::mayStop() const {
    return state.installed[SIGTSTP];
}

void TerminalSignals::stopProcess(Stopped whom) {
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    struct sigaction ours {};
    if (::sigaction(SIGTSTP, &byDefault, &ours) != 0) return;
    // The process stops here until it is continued. (The kernel drops the stop when no shell could
    // continue the process: then it goes on at once.)
    if (whom == Stopped::processGroup) {
        ::kill(0, SIGTSTP);
    } else {
        ::raise(SIGTSTP);
    }
    ::sigaction(SIGTSTP, &ours, nullptr);
}

void TerminalSignals::restoreModes() const {
    if (state.modesSaved) ::tcsetattr(state.terminalFd, TCSANOW, &state.savedModes);
}

} // namespace barnvent
