#include "bench/markdown_reporter.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace barnvent {

namespace {

std::string duration(double seconds) {
    char text[32];
    if (seconds >= 1.0) {
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    } else if (seconds >= 1e-3) {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    } else if (seconds >= 1e-6) {
        std::snprintf(text, sizeof text, "%.2f µs", seconds * 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.0f ns", seconds * 1e9);
    }
    return text;
}

} // namespace

bool MarkdownReporter::ReportContext(const Context&) {
    std::printf("| Benchmark | Time | CPU | Bytes written per iteration |\n|---|---|---|---|\n");
    std::fflush(stdout);
    return true;
}

void MarkdownReporter::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        // With repetitions, the median stands for them all.
        const bool repeated = run.repetitions > 1;
        if (repeated && (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")) continue;
        const std::string name = run.run_name.str();
        if (run.error_occurred) {
            std::printf("| %s | failed: %s | | |\n", name.c_str(), run.error_message.c_str());
            continue;
        }
        const double multiplier = benchmark::GetTimeUnitMultiplier(run.time_unit);
        const auto bytes = run.counters.find("bytes");
        std::string written = "";
        if (bytes != run.counters.end())
            written = std::to_string(static_cast<long long>(bytes->second.value + 0.5));
        std::printf("| %s | %s | %s | %s |\n", name.c_str(),
                    duration(run.GetAdjustedRealTime() / multiplier).c_str(),
                    duration(run.GetAdjustedCPUTime() / multiplier).c_str(), written.c_str());
    }
    std::fflush(stdout);
}

int runBenchmarks(int argc, char** argv) {
    bool markdown = false;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--markdown") == 0) {
            markdown = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    if (markdown) {
        MarkdownReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace barnvent
