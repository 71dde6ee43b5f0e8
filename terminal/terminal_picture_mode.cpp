#include "terminal/terminal_picture_mode.h"

namespace barnvent {

namespace {

bool isLinuxConsole(const TerminalEnvironment& environment) {
    return environment.term == "linux";
}

bool multiplexed(const TerminalEnvironment& environment) {
    return environment.insideTmux || environment.insideScreen || environment.term.starts_with("screen") ||
           environment.term.starts_with("tmux");
}

} // namespace

bool mayAskTerminal(const TerminalEnvironment& environment) {
    if (environment.term.empty() || environment.term == "dumb" || isLinuxConsole(environment)) return false;
    return !multiplexed(environment);
}

PictureMode choosePictureMode(const TerminalEnvironment& environment, const TerminalAnswers& answers,
                              CellPixels cell) {
    if (isLinuxConsole(environment)) return PictureMode::shades;
    if (!mayAskTerminal(environment)) return PictureMode::braille;
    const bool sixel = answers.sixel && cell.known();
    if (sixel && environment.termProgram == "WezTerm") return PictureMode::sixel;
    if (answers.kittyGraphics) return PictureMode::kitty;
    if (sixel) return PictureMode::sixel;
    return PictureMode::braille;
}

bool sixelShowsCellsThrough(const TerminalEnvironment& environment) {
    return environment.xterm && environment.termProgram.empty();
}

} // namespace barnvent
