#pragma once

#include "console/console.h"
#include "device/key_script.h"
#include "device/scripted_device.h"
#include "pixels/graphics_screen.h"
#include "scenario/scenario.h"
#include "session/session.h"

#include <string_view>
#include <vector>

namespace barnvent {

// A session with the start-up defaults over a scripted keyboard, as the animal screen tests use it.
struct AnimalFixture {
    explicit AnimalFixture(std::string_view keys = "")
        : device(parseKeyScript(keys)), console(device, graphics), session(console, graphics) {
        setScenarioDefaults(session.scenario);
        setHeatCoefficientDefaults(session.scenario);
    }

    Scenario& scenario() { return session.scenario; }
    HeatCoefficientTable& table() { return session.scenario.heatCoefficients; }
    const TextScreen& screen() const { return console.screen(); }

    // The frames on which the program waited for a key, oldest first.
    std::vector<const PresentedFrame*> waits() const {
        std::vector<const PresentedFrame*> result;
        for (const PresentedFrame& frame : device.frames()) {
            if (frame.waited && !frame.isGraphics()) result.push_back(&frame);
        }
        return result;
    }

    // The frames on which the program waited with the cursor at screen column col, row row.
    std::vector<const PresentedFrame*> waitsAt(int col, int row) const {
        std::vector<const PresentedFrame*> result;
        for (const PresentedFrame* frame : waits()) {
            if (frame->cursor.col == col && frame->cursor.row == row) result.push_back(frame);
        }
        return result;
    }

    ScriptedDevice device;
    GraphicsScreen graphics;
    Console console;
    Session session;
};

} // namespace barnvent
