#pragma once

#include "console/console.h"
#include "device/key_script.h"
#include "device/scripted_device.h"
#include "pixels/graphics_screen.h"
#include "scenario/scenario.h"
#include "session/session.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace barnvent {

// A session over a scripted keyboard, started with the run's defaults, as every entry screen test
// uses it.
struct EntryFixture {
    explicit EntryFixture(std::string_view keys = "")
        : device(parseKeyScript(keys)), console(device, graphics), session(console, graphics) {
        setScenarioDefaults(session.scenario);
        setHeatCoefficientDefaults(session.scenario);
    }

    // Runs a screen routine until it returns (true) or the key script runs out while it waits (false).
    template <typename Routine>
    bool run(Routine routine) {
        try {
            routine(session);
            return true;
        } catch (const ScriptEnded&) {
            return false;
        }
    }

    const TextScreen& screen() const { return console.screen(); }
    Scenario& scenario() { return session.scenario; }
    // Where the cursor stood, in screen columns and rows, while the program waited last.
    CursorState waitingCursor() const { return device.lastFrame().cursor; }

    ScriptedDevice device;
    GraphicsScreen graphics;
    Console console;
    Session session;
};

inline std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

} // namespace barnvent
