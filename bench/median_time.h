#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace barnvent {

// How the script-style benchmarks time one call: the median of several batches, each long enough
// to read the clock well.
constexpr int timingBatches = 7;
constexpr auto timingBatchLength = std::chrono::milliseconds(100);

// The median time of one call of `work`, in microseconds.
template <typename Work>
double medianMicroseconds(Work work) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> times;
    for (int batch = 0; batch < timingBatches; ++batch) {
        long calls = 0;
        const auto start = Clock::now();
        auto now = start;
        while (now - start < timingBatchLength) {
            work();
            ++calls;
            now = Clock::now();
        }
        times.push_back(std::chrono::duration<double, std::micro>(now - start).count() /
                        static_cast<double>(calls));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace barnvent
