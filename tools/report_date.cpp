#include "tools/report_date.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>

namespace barnvent {

namespace {
std::string twoDigits(unsigned value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}
} // namespace

std::string isoDate(std::chrono::system_clock::time_point time) {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(time)};
    return std::to_string(static_cast<int>(day.year())) + '-' +
           twoDigits(static_cast<unsigned>(day.month())) + '-' + twoDigits(static_cast<unsigned>(day.day()));
}

std::string reportDate() {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): read once, before anything else runs.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr) {
        std::int64_t seconds = 0;
        const char* end = epoch + std::strlen(epoch);
        const auto [stop, error] = std::from_chars(epoch, end, seconds);
        if (error == std::errc{} && stop == end && *epoch != '\0')
            return isoDate(std::chrono::system_clock::time_point(std::chrono::seconds(seconds)));
    }
    // std::time cannot fail as the clock's now() may, which throws (and brings the C library's
    // error messages into the web page's program); a day needs no finer time.
    return isoDate(std::chrono::system_clock::from_time_t(std::time(nullptr)));
}

} // namespace barnvent
