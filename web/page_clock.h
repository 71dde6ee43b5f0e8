#pragma once

#include <chrono>
#include <emscripten.h>

namespace barnvent {

// The page's own monotonic clock, the browser's performance.now(), which cannot fail. The standard
// steady clock throws a system_error where the system's clock fails, and so brings the C
// library's table of error messages into the page's program with it.
struct PageClock {
    using rep = double;
    using period = std::milli;
    using duration = std::chrono::duration<rep, period>;
    using time_point = std::chrono::time_point<PageClock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept { return time_point(duration(emscripten_get_now())); }
};

} // namespace barnvent
