#include "app/scripted_run.h"

#include "app/driver.h"
#include "console/program_exit.h"

namespace barnvent {

struct ScriptedRun::Parts {
    Parts(std::vector<Key> keys, GraphicsSupport support)
        : device(std::move(keys), support), console(device, graphics), session(console, graphics) {}
    ScriptedDevice device;
    GraphicsScreen graphics;
    Console console;
    Session session;
};

ScriptedRun::ScriptedRun(std::vector<Key> keys, GraphicsSupport support)
    : parts_(std::make_unique<Parts>(std::move(keys), support)) {}

ScriptedRun::~ScriptedRun() = default;

ScriptedDevice& ScriptedRun::device() {
    return parts_->device;
}

ScriptedRunResult ScriptedRun::run() {
    try {
        runProgram(parts_->session);
        return {true, exitNormal};
    } catch (const ProgramExit& exit) {
        parts_->console.present();
        return {true, exit.code};
    } catch (const ScriptEnded&) {
        return {false, 0};
    }
}

} // namespace barnvent
