// One whole drawing of the ventilation graph into the bitmap: frame, axes, the three lines, the
// intersection search and the data panel, for the default herd of each animal kind. The herd
// comes from a scripted run through the real entry screens, so the benchmark draws exactly the
// graph a user gets with the defaults; each drawing is checked against that run's graph. The
// drawing goes to a device that shows nothing, so that what is timed is the graph itself and not
// a device's copy of the screen (the terminal benchmarks time the showing).
#include "app/driver.h"
#include "app/scripted_run.h"
#include "bench/bench_screens.h"
#include "bench/markdown_reporter.h"
#include "console/device.h"
#include "device/key_script.h"

#include <benchmark/benchmark.h>

namespace barnvent {
namespace {

// Shows nothing and answers the graph's question with n at once.
class AnswerNoDevice : public Device {
public:
    void present(const TextScreen&, CursorState) override {}
    void present(const GraphicsScreen&, CursorState) override {}
    Key readKey() override { return Key::character('n'); }
    bool keyWaiting() override { return true; }
    void waitForKey() override {}
    void bell() override {}
    GraphicsSupport graphicsSupport() const override { return GraphicsSupport::available; }
};

void drawGraph(benchmark::State& state, Herd herd) {
    // The run stops at the graph's y/n question, with the herd's polynomials in its scenario.
    ScriptedRun run(parseKeyScript(keysToGraph(herd)));
    ScriptedDevice& scripted = run.device();
    scripted.setFrameLimit(0);
    run.run();
    if (!scripted.anyFrame() || !scripted.lastFrame().isGraphics()) {
        state.SkipWithError("the scripted run did not reach the graph");
        return;
    }
    const Bitmap expected = scripted.lastFrame().graphics().bitmap();

    AnswerNoDevice device;
    GraphicsScreen graphics;
    Console console(device, graphics);
    Session session(console, graphics);
    session.scenario = run.session().scenario;
    for (auto _ : state) {
        graphPhase(session);
        benchmark::DoNotOptimize(graphics.bitmap());
    }
    if (!(graphics.bitmap() == expected)) state.SkipWithError("the graph drawn differs from the run's");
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
