#pragma once

#include "console/device.h"
#include "console/key.h"
#include "device/scripted_device.h"

#include <memory>
#include <vector>

namespace barnvent {

// How a run on the scripted device ended.
struct ScriptedRunResult {
    bool ended = false; // the program ended (exit code below); otherwise the keys ran out
    int exitCode = 0;
};

// A whole run of the program from the title screen on, with its keys from a script.
class ScriptedRun {
public:
    explicit ScriptedRun(std::vector<Key> keys, GraphicsSupport support = GraphicsSupport::available);
    ~ScriptedRun();

    ScriptedRunResult run();
    ScriptedDevice& device();
    struct Parts;
    Parts& parts() { return *parts_; }

private:
    std::unique_ptr<Parts> parts_;
};

} // namespace barnvent
