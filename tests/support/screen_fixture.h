#pragma once

#include "console/console.h"
#include "console/device.h"
#include "device/key_script.h"
#include "device/scripted_device.h"
#include "pixels/graphics_screen.h"
#include "scenario/scenario.h"
#include "session/session.h"

#include <string_view>
#include <vector>

namespace barnvent {

// A screen's text window, by the screen column and row of its top-left cell: a test names a place
// as the screen routine writes it (window column and row, from 1) and finds it on the screen.
struct WindowOrigin {
    int left = 1; // the screen column of the window's column 1
    int top = 1;  // the screen row of the window's row 1

    constexpr int col(int windowCol) const { return windowCol + left - 1; }
    constexpr int row(int windowRow) const { return windowRow + top - 1; }
};

// A console over a scripted keyboard: the base of every screen test.
struct ConsoleFixture {
    explicit ConsoleFixture(std::string_view keys = "", GraphicsSupport support = GraphicsSupport::available)
        : device(parseKeyScript(keys), support), console(device, graphics) {}

    const TextScreen& screen() const { return console.screen(); }
    // Where the cursor stood, in screen columns and rows, while the program waited last.
    CursorState waitingCursor() const { return device.lastFrame().cursor; }

    // The text frames on which the program waited for a key, oldest first.
    std::vector<const PresentedFrame*> waits() const {
        std::vector<const PresentedFrame*> result;
        for (const PresentedFrame& frame : device.frames()) {
            if (frame.waited && !frame.isGraphics()) result.push_back(&frame);
        }
        return result;
    }

    // The text frames on which the program waited with the cursor at screen column col, row row.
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
};

// What a session's scenario holds when the test begins.
enum class StartWith { runDefaults, emptyScenario };

// A session on the scripted console, as the screens of a run use it.
struct SessionFixture : ConsoleFixture {
    explicit SessionFixture(std::string_view keys = "", StartWith start = StartWith::runDefaults,
                            GraphicsSupport support = GraphicsSupport::available)
        : ConsoleFixture(keys, support), session(console, graphics) {
        if (start == StartWith::runDefaults) {
            setScenarioDefaults(session.scenario);
            setHeatCoefficientDefaults(session.scenario);
        }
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

    Scenario& scenario() { return session.scenario; }
    HeatCoefficientTable& table() { return session.scenario.heatCoefficients; }

    Session session;
};

} // namespace barnvent
