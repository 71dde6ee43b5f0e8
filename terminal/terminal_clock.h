#pragma once

#include <chrono>
#include <optional>
#include <poll.h>

namespace barnvent {

// The time the terminal device measures its waits by (how long the terminal has to answer its
// questions, how long the bytes of an answer may lie apart) and the wait itself. A real run uses
// the steady clock; a test drives a clock of its own, so that it never has to sleep through a wait.
class TerminalClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~TerminalClock() = default;
    virtual TimePoint now() = 0;
    // Waits until one of the `count` descriptors is ready or the clock reaches `deadline` (without
    // one, as long as it takes). Returns as poll does: the number ready, 0 when the deadline came
    // first, -1 with errno set.
    virtual int wait(pollfd* fds, nfds_t count, std::optional<TimePoint> deadline) = 0;

protected:
    TerminalClock() = default;
    TerminalClock(const TerminalClock&) = default;
    TerminalClock(TerminalClock&&) = default;
    TerminalClock& operator=(const TerminalClock&) = default;
    TerminalClock& operator=(TerminalClock&&) = default;
};

// The steady clock of the machine, shared by every device.
TerminalClock& steadyTerminalClock();

} // namespace barnvent
