#include "tools/render_job.h"

#include "app/scripted_run.h"
#include "console/device.h"
#include "device/png_writer.h"
#include "device/snapshot.h"
#include "graph/graph_model.h"
#include "session/session.h"
#include "tools/graph_table.h"
#include "tools/render_files.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <utility>
#include <variant>

namespace barnvent {

namespace {

// The file name of the n-th screen written with --every: screen-001, screen-002, ...
std::string numberedName(std::size_t number, const char* extension) {
    char name[48];
    std::snprintf(name, sizeof name, "screen-%03zu.%s", number, extension);
    return name;
}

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

std::vector<const PresentedFrame*> framesToWrite(const ScriptedDevice& device, bool every) {
    std::vector<const PresentedFrame*> chosen;
    if (!every) {
        chosen.push_back(&device.lastFrame());
        return chosen;
    }
    for (const PresentedFrame& frame : device.frames()) {
        if (!frame.waited) continue;
        if (!chosen.empty() && chosen.back()->screen == frame.screen) continue;
        chosen.push_back(&frame);
    }
    // The screen the run ended on, such as the cleared screen after the last answer or a
    // message before an exit, is written too although nothing waited on it.
    const auto& frames = device.frames();
    if (!frames.empty() && !frames.back().waited &&
        (chosen.empty() || chosen.back()->screen != frames.back().screen)) {
        chosen.push_back(&frames.back());
    }
    return chosen;
}

std::string screenFile(const PresentedFrame& frame, bool text, int scale) {
    if (frame.isGraphics()) {
        return text ? textSnapshot(frame.graphics())
                    : encodePng(renderGraphicsBitmap(frame.graphics(), scale));
    }
    return text ? textSnapshot(frame.text()) : encodePng(renderTextScreen(frame.text(), scale));
}

int renderScreens(const RenderOptions& options, std::vector<Key> keys) {
    prepareOutputDir(options.outDir);
    ScriptedRun run(std::move(keys), options.noGraphics ? GraphicsSupport::none : GraphicsSupport::available);
    // Only --every needs the screens along the way; otherwise the last one is enough.
    if (!options.every) run.device().setFrameLimit(0);
    std::vector<DrawnGraph> graphs;
    if (options.graphs) collectGraphs(run, options.scale, graphs);
    const ScriptedRunResult result = run.run();

    const char* extension = options.text ? "txt" : "png";
    const std::vector<const PresentedFrame*> frames = framesToWrite(run.device(), options.every);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::string name =
            options.every ? numberedName(i + 1, extension) : std::string("screen.") + extension;
        writeOutputFile(options.outDir / name, screenFile(*frames[i], options.text, options.scale));
    }
    for (std::size_t i = 0; i < graphs.size(); ++i) {
        const std::string name = "graph-" + std::to_string(i + 1);
        writeOutputFile(options.outDir / (name + ".png"), graphs[i].png);
        writeOutputFile(options.outDir / (name + ".csv"), graphs[i].csv);
    }
    return result.ended ? result.exitCode : 0;
}

} // namespace barnvent
