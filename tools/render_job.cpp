#include "tools/render_job.h"

#include "app/scripted_run.h"
#include "console/device.h"
#include "device/output_file.h"
#include "device/png_writer.h"
#include "device/snapshot.h"
#include "graph/graph_model.h"
#include "graph/graph_table.h"
#include "session/session.h"
#include "tools/every_screen_files.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace barnvent {

namespace {

// A graph as it was drawn: its picture and the table of its flows.
struct DrawnGraph {
    std::string png;
    std::string csv;
};

// Catches each graph as it is first shown, while the scenario it was drawn from is still the
// run's: a graph shows once the screen has turned from text to graphics (and again, unchanged,
// at each other key its question ignores).
void collectGraphs(ScriptedRun& run, int scale, std::vector<DrawnGraph>& graphs) {
    run.device().onPresent([&run, scale, &graphs, graphShown = false](const PresentedFrame& frame) mutable {
        if (frame.isGraphics() && !graphShown) {
            graphs.push_back({encodePng(renderGraphicsBitmap(frame.graphics(), scale)),
                              graphTableCsv(computeGraph(run.session().scenario))});
        }
        graphShown = frame.isGraphics();
    });
}

} // namespace

int renderScreens(const RenderOptions& options, std::vector<Key> keys) {
    prepareOutputDir(options.outDir);
    ScriptedRun run(std::move(keys), options.noGraphics ? GraphicsSupport::none : GraphicsSupport::available);
    // The device keeps no screens: each is written, if at all, as it is taken.
    run.device().setFrameLimit(0);
    std::optional<EveryScreenFiles> every;
    if (options.every) {
        every.emplace(options.outDir, options.text, options.scale);
        run.device().onFrameDone([&every](const PresentedFrame& frame) {
            if (frame.waited) every->take(frame);
        });
    }
    std::vector<DrawnGraph> graphs;
    if (options.graphs) collectGraphs(run, options.scale, graphs);
    const ScriptedRunResult result = run.run();

    // The screen the run ended on, such as the cleared screen after the last answer or a
    // message before an exit, is written too although nothing may have waited on it.
    const PresentedFrame& last = run.device().lastFrame();
    if (every) {
        if (run.device().anyFrame()) every->take(last);
    } else {
        writeWholeFile(options.outDir / (std::string("screen.") + (options.text ? "txt" : "png")),
                       screenFile(last, options.text, options.scale));
    }
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        const std::string name = "graph-" + std::to_string(i + 1);
        writeWholeFiles({{options.outDir / (name + ".png"), graphs[i].png},
                         {options.outDir / (name + ".csv"), graphs[i].csv}});
    }
    return result.ended ? result.exitCode : 0;
}

} // namespace barnvent
