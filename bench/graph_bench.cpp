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
#include "graph/axis_labels.h"
#include "graph/control_lines.h"
#include "graph/data_panel.h"
#include "graph/graph_model.h"
#include "graph/intersection_search.h"
#include "graph/intersection_text.h"
#include "graph/line_sweep.h"
#include "graph/plot_frame.h"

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

// The steps of one drawing of the dairy graph, each timed on its own over the drawn screen: where
// the time of a whole drawing goes. The model's three parts are timed on their own too.
enum class GraphStep { frame, model, moistureSweep, temperatureSweep, intersection, lines, text };

void drawGraphStep(benchmark::State& state, GraphStep step) {
    ScriptedRun run(parseKeyScript(keysToGraph(Herd::dairy)));
    run.device().setFrameLimit(0);
    run.run();
    AnswerNoDevice device;
    GraphicsScreen graphics;
    Console console(device, graphics);
    Session session(console, graphics);
    session.scenario = run.session().scenario;
    graphPhase(session);
    const GraphModel graph = computeGraph(session.scenario);
    for (auto _ : state) {
        switch (step) {
        case GraphStep::frame:
            drawPlotFrame(session);
            break;
        case GraphStep::model:
            benchmark::DoNotOptimize(computeGraph(session.scenario));
            break;
        case GraphStep::moistureSweep:
            benchmark::DoNotOptimize(moistureLine(graph.flows, graph.axes));
            break;
        case GraphStep::temperatureSweep:
            benchmark::DoNotOptimize(temperatureLine(graph.flows, graph.axes));
            break;
        case GraphStep::intersection:
            benchmark::DoNotOptimize(searchIntersection(graph.flows, graph.axes));
            break;
        case GraphStep::lines:
            drawCO2Line(graphics, console, graph);
            drawMoistureLine(graphics, console, graph);
            drawTemperatureLine(graphics, console, graph);
            break;
        case GraphStep::text:
            drawAxisLabels(console, graph);
            drawIntersectionText(console, graph);
            drawDataPanel(session, graph);
            break;
        }
        benchmark::DoNotOptimize(graphics.bitmap());
    }
}

BENCHMARK_CAPTURE(drawGraphStep, plot_frame, GraphStep::frame)->Name("drawGraph/dairy/plot_frame");
BENCHMARK_CAPTURE(drawGraphStep, model, GraphStep::model)->Name("drawGraph/dairy/model");
BENCHMARK_CAPTURE(drawGraphStep, moisture_sweep, GraphStep::moistureSweep)
    ->Name("drawGraph/dairy/model/moisture_sweep");
BENCHMARK_CAPTURE(drawGraphStep, temperature_sweep, GraphStep::temperatureSweep)
    ->Name("drawGraph/dairy/model/temperature_sweep");
BENCHMARK_CAPTURE(drawGraphStep, intersection, GraphStep::intersection)
    ->Name("drawGraph/dairy/model/intersection_search");
BENCHMARK_CAPTURE(drawGraphStep, lines, GraphStep::lines)->Name("drawGraph/dairy/lines");
BENCHMARK_CAPTURE(drawGraphStep, text, GraphStep::text)->Name("drawGraph/dairy/text_and_panel");

} // namespace
} // namespace barnvent

int main(int argc, char** argv) {
    return barnvent::runBenchmarks(argc, argv);
}
