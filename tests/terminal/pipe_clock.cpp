#include "tests/terminal/pipe_clock.h"

#include <cerrno>
#include <cstdint>
#include <unistd.h>
#include <vector>

namespace barnvent {

int PipeClock::wait(pollfd* fds, nfds_t count, std::optional<TimePoint> deadline) {
    for (;;) {
        const int ready = ::poll(fds, count, 0);
        if (ready != 0 || (deadline && now_ >= *deadline)) return ready;
        std::vector<pollfd> watched(fds, fds + count);
        watched.push_back({fd_, POLLIN, 0});
        if (::poll(watched.data(), watched.size(), -1) < 0) return -1;
        if ((watched.back().revents & POLLIN) != 0) {
            std::int32_t passed[64];
            const ssize_t got = ::read(fd_, passed, sizeof passed);
            for (ssize_t i = 0; i < got / static_cast<ssize_t>(sizeof passed[0]); ++i)
                now_ += std::chrono::milliseconds(passed[i]);
        } else if (watched.back().revents != 0) {
            // The test that drove the clock is gone.
            errno = EIO;
            return -1;
        }
    }
}

} // namespace barnvent
