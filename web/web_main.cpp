// barnvent in a web page: the program on the page's canvas, run after run.

#include "app/driver.h"
#include "console/console.h"
#include "console/program_exit.h"
#include "device/shown_text.h"
#include "graph/graph_model.h"
#include "graph/graph_table.h"
#include "pixels/graphics_screen.h"
#include "session/session.h"
#include "tools/key_script_bounds.h"
#include "tools/render_files.h"
#include "web/page_calls.h"
#include "web/web_device.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace {

// One run from the title screen, ended as the terminal's is (its exit code) or cut short by
// the page asking for a fresh one.
struct RunEnd {
    int exitCode = barnvent::exitNormal;
    std::optional<barnvent::NewRunRequest> newRun;
};

RunEnd runOnce(barnvent::WebDevice& device, std::vector<barnvent::Key> keys) {
    barnvent::GraphicsScreen graphics;
    barnvent::Console console(device, graphics);
    barnvent::Session session(console, graphics);
    device.onGraphShown([&session] {
        barnvent::page::graphDrawn(barnvent::graphTableCsv(barnvent::computeGraph(session.scenario)));
    });
    device.startRun(std::move(keys));
    RunEnd end;
    try {
        barnvent::runProgram(session);
    } catch (const barnvent::ProgramExit& exit) {
        end.exitCode = exit.code;
    } catch (barnvent::NewRunRequest& request) {
        end.newRun = std::move(request);
    }
    device.onGraphShown({});
    return end;
}

} // namespace

int main() {
    barnvent::WebDevice device(barnvent::readBoundedKeyScript,
                               [](const std::exception& error, const std::string& name) {
                                   const std::string source = barnvent::shownText(name);
                                   const auto* fault = dynamic_cast<const barnvent::KeyScriptError*>(&error);
                                   return fault != nullptr ? barnvent::keyScriptFaultMessage(*fault, source)
                                                           : "cannot play " + source + ": " + error.what();
                               });
    barnvent::page::setSessionLimit(barnvent::maxScriptBytes);
    std::vector<barnvent::Key> keys;
    for (;;) {
        RunEnd end = runOnce(device, std::move(keys));
        keys = end.newRun ? std::move(end.newRun->keys) : device.endRun(end.exitCode);
    }
}
