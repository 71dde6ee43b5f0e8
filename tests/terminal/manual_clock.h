#pragma once

#include "terminal/terminal_clock.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <poll.h>

namespace barnvent {

// A clock that moves only when told to, or, in a wait with a deadline where nothing is ready, on
// to the deadline at once.
class ManualClock final : public TerminalClock {
public:
    TimePoint now() override { return now_; }
    void advance(std::chrono::milliseconds by) { now_ += by; }
    void set(std::chrono::milliseconds sinceStart) { now_ = TimePoint{} + sinceStart; }

    int wait(pollfd* fds, nfds_t count, std::optional<TimePoint> deadline) override {
        const int ready = ::poll(fds, count, deadline ? 0 : -1);
        if (ready != 0 || !deadline) return ready;
        now_ = std::max(now_, *deadline);
        return 0;
    }

private:
    TimePoint now_{};
};

} // namespace barnvent
