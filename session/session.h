#pragma once

#include "console/console.h"
#include "pixels/graphics_screen.h"
#include "scenario/scenario.h"

namespace barnvent {

// One run of the program: its scenario, the console it talks through, the graphics screen, and
// the last key of a single-key prompt, as typed.
struct Session {
    Session(Console& boundConsole, GraphicsScreen& boundGraphics)
        : console(boundConsole), graphics(boundGraphics) {}

    Scenario scenario;
    Console& console;
    GraphicsScreen& graphics;
    char answerKey = 0;
};

} // namespace barnvent
