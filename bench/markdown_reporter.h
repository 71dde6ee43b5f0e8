#pragma once

#include <benchmark/benchmark.h>

namespace barnvent {

// Prints each benchmark as a row of a Markdown table: its name, the wall-clock and CPU time of
// one iteration, and the bytes it wrote per iteration where it counts them. With repetitions,
// only their median.
class MarkdownReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
};

// The main of a benchmark executable: the usual Google Benchmark flags, and --markdown for the
// table above instead of the console report.
int runBenchmarks(int argc, char** argv);

} // namespace barnvent
