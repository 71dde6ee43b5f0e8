#include "terminal/terminal_query.h"

#include <cerrno>
#include <cstddef>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace barnvent {

namespace {

constexpr std::string_view enterAlternateScreen = "\x1b[?1049h";
constexpr std::string_view leaveAlternateScreen = "\x1b[?1049l";

// Reads answers until the device attributes arrive or the deadline passes.
std::string readAnswers(int fd, TerminalClock::TimePoint deadline, TerminalClock& clock) {
    std::string bytes;
    for (;;) {
        if (clock.now() >= deadline) break;
        pollfd input{fd, POLLIN, 0};
        const int ready = clock.wait(&input, 1, deadline);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) break;
        char buffer[512];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (parseTerminalAnswers(bytes).attributesSeen) break;
    }
    return bytes;
}

} // namespace

void writeToTerminal(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

TerminalAnswers askTerminal(int inputFd, int outputFd, std::chrono::milliseconds limit,
                            TerminalClock& clock) {
    termios saved{};
    if (::tcgetattr(inputFd, &saved) != 0) return {};
    termios quiet = saved;
    // Answers must be neither echoed nor held back until a line end.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    quiet.c_cc[VMIN] = 1;
    quiet.c_cc[VTIME] = 0;
    if (::tcsetattr(inputFd, TCSANOW, &quiet) != 0) return {};

    const TerminalClock::TimePoint deadline = clock.now() + limit;
    writeToTerminal(outputFd, std::string(enterAlternateScreen) + std::string(terminalQuestions()));
    const std::string bytes = readAnswers(inputFd, deadline, clock);
    TerminalAnswers answers = parseTerminalAnswers(bytes);
    ::tcsetattr(inputFd, TCSANOW, &saved);
    writeToTerminal(outputFd, leaveAlternateScreen);
    return answers;
}

WindowSize windowSize(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
    return {size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

} // namespace barnvent
