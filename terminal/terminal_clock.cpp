#include "terminal/terminal_clock.h"

#include <algorithm>

namespace barnvent {

namespace {

class SteadyClock final : public TerminalClock {
public:
    TimePoint now() override { return std::chrono::steady_clock::now(); }

    int wait(pollfd* fds, nfds_t count, std::optional<TimePoint> deadline) override {
        int timeoutMs = -1;
        if (deadline) {
            // Rounded up, so that the wait never ends before the deadline.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - now());
            timeoutMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
        }
        return ::poll(fds, count, timeoutMs);
    }
};

} // namespace

TerminalClock& steadyTerminalClock() {
    static SteadyClock clock;
    return clock;
}

} // namespace barnvent
