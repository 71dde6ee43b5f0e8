// One whole drawing of the ventilation graph into the bitmap: frame, axes, the three lines, the
// intersection search and the data panel, for the default herd of each animal kind. The herd
// comes from a scripted run through the real entry screens, so the benchmark draws exactly the
// graph a user gets with the defaults; each drawing is checked against that run's graph.
#include "app/driver.h"
#include "app/scripted_run.h"
#include "bench/bench_screens.h"
#include "bench/markdown_reporter.h"
#include "device/key_script.h"

#include <benchmark/benchmark.h>

namespace barnvent {
namespace {

void drawGraph(benchmark::State& state, Herd herd) {
    // The run stops at the graph's y/n question, with the herd's polynomials in its scenario.
    ScriptedRun run(parseKeyScript(keysToGraph(herd)));
    ScriptedDevice& device = run.device();
    device.setFrameLimit(0);
    run.run();
    if (!device.anyFrame() || !device.lastFrame().isGraphics()) {
        state.SkipWithError("the scripted run did not reach the graph");
        return;
    }
    const Bitmap expected = device.lastFrame().graphics().bitmap();
    Session& session = run.session();
    const std::vector<Key> answer{Key::character('n')};
    for (auto _ : state) {
        device.addKeys(answer);
        graphPhase(session);
        benchmark::DoNotOptimize(session.graphics.bitmap());
    }
    if (!(session.graphics.bitmap() == expected))
        state.SkipWithError("the graph drawn differs from the run's");
}

BENCHMARK_CAPTURE(drawGraph, dairy, Herd::dairy);
BENCHMARK_CAPTURE(drawGraph, swine, Herd::swine);
BENCHMARK_CAPTURE(drawGraph, hens, Herd::hens);
BENCHMARK_CAPTURE(drawGraph, others, Herd::others);

} // namespace
} // namespace barnvent

int main(int argc, char** argv) {
    return barnvent::runBenchmarks(argc, argv);
}
