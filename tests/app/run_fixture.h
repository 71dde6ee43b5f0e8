#pragma once

#include "app/scripted_run.h"
#include "device/key_script.h"

#include <string>
#include <string_view>

namespace barnvent {

// Keys that take a run from the title screen to its first graph: the default outdoor
// assumptions, a barn of UA 1000 W/K with 120 m of perimeter at F 1.5, 20 C, 75 % and 3000 ppm
// inside, and the default herd of the chosen kind.
inline std::string introKeys() {
    return "xxnx";
}
inline std::string buildingKeys() {
    return "1000{Enter}120{Enter}1.5{Enter}n";
}
inline std::string setpointKeys() {
    return "20{Enter}75{Enter}3000{Enter}n";
}
inline std::string dairyKeys() {
    return "annn";
}
inline std::string defaultDairyToGraph() {
    return introKeys() + buildingKeys() + setpointKeys() + dairyKeys();
}

// The text of a row of the graphics screen as written there (cells without text as '.').
std::string graphicsRowText(const GraphicsScreen& screen, int row, int col = 1, int count = 80);

// Runs the whole program on a key script.
struct RunFixture {
    explicit RunFixture(std::string_view keys) : run(parseKeyScript(keys)) {}
    ScriptedRunResult go() { return run.run(); }
    ScriptedDevice& device() { return run.device(); }
    ScriptedRun run;
};

} // namespace barnvent
