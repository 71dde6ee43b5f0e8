#pragma once

#include <chrono>
#include <string>

namespace barnvent {

// The day a report is made, as YYYY-MM-DD in UTC: the day of SOURCE_DATE_EPOCH (seconds since
// 1970) where it is set to a whole number of them up to the end of 9999, so that a build or a
// test can make the same report twice; otherwise today.
std::string reportDate();

// The day of `time` as YYYY-MM-DD in UTC.
std::string isoDate(std::chrono::sys_seconds time);

} // namespace barnvent
