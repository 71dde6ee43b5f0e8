#pragma once

#include "terminal/terminal_clock.h"

namespace barnvent {

// A clock that a test drives through a pipe: it stands still until the test writes how many
// milliseconds pass (each a 32-bit number). Input that is waiting goes before the time that
// passes, as it came first.
class PipeClock final : public TerminalClock {
public:
    explicit PipeClock(int fd) : fd_(fd) {}

    TimePoint now() override { return now_; }
    int wait(pollfd* fds, nfds_t count, std::optional<TimePoint> deadline) override;

private:
    int fd_;
    TimePoint now_{};
};

} // namespace barnvent
