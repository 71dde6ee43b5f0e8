#include "tools/report_date.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>

namespace barnvent {

namespace {
std::string twoDigits(unsigned value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

// The last second of 9999-12-31: past it a date has no four-digit year.
constexpr std::int64_t lastEpochSecond = 253402300799;

// SOURCE_DATE_EPOCH's seconds, where it holds a whole number of them from 1970 to the end of
// 9999; anything else leaves the day today.
std::optional<std::chrono::sys_seconds> epochOfBuild() {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): read once, before anything else runs.
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr) return std::nullopt;
    std::int64_t seconds = 0;
    const char* end = epoch + std::strlen(epoch);
    const auto [stop, error] = std::from_chars(epoch, end, seconds);
    if (error != std::errc{} || stop != end || seconds < 0 || seconds > lastEpochSecond) return std::nullopt;
    return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}
} // namespace

std::string isoDate(std::chrono::sys_seconds time) {
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(time)};
    return std::to_string(static_cast<int>(day.year())) + '-' +
           twoDigits(static_cast<unsigned>(day.month())) + '-' + twoDigits(static_cast<unsigned>(day.day()));
}

std::string reportDate() {
    if (const std::optional<std::chrono::sys_seconds> epoch = epochOfBuild()) return isoDate(*epoch);
    // std::time cannot fail as the clock's now() may, which throws (and brings the C library's
    // error messages into the web page's program); a day needs no finer time.
    return isoDate(std::chrono::time_point_cast<std::chrono::seconds>(
        std::chrono::system_clock::from_time_t(std::time(nullptr))));
}

} // namespace barnvent
