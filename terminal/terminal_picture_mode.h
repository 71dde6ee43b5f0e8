#pragma once

#include "terminal/terminal_answers.h"

#include <string>

namespace barnvent {

// How the terminal shows the 640x200 graphics screen: as a picture (kitty graphics or Sixel), or
// in characters (braille dots, or shading blocks where the font has no braille).
enum class PictureMode { kitty, sixel, braille, shades };

// What the environment tells about the terminal before anything is asked of it.
struct TerminalEnvironment {
    std::string term;          // TERM
    std::string termProgram;   // TERM_PROGRAM, set by some terminals to their name
    bool insideTmux = false;   // TMUX is set
    bool insideScreen = false; // STY is set
    bool xterm = false;        // XTERM_VERSION is set (xterm sets it) and MLTERM is not (mlterm
                               // started from xterm inherits the first)
};

// Whether the terminal may be asked about itself at all: never the Linux console or a dumb
// terminal, and not through tmux or screen, which pass no pixels reliably.
bool mayAskTerminal(const TerminalEnvironment& environment);

// The mode for the graphics screen: kitty graphics where the terminal answered the kitty query,
// Sixel where its attributes list it and its cell size is known (a picture of unknown size could
// scroll the screen), otherwise characters. WezTerm answers both; its Sixel works better.
PictureMode choosePictureMode(const TerminalEnvironment& environment, const TerminalAnswers& answers,
                              CellPixels cell);

// Whether a Sixel picture's unpainted pixels (P2 = 1) show the cells under it, in their own
// background: in xterm they do, so a picture of only the lit pixels over cells cleared to black
// shows the graph exactly. mlterm shows its own background there instead; other terminals are
// sent every pixel, as safe.
bool sixelShowsCellsThrough(const TerminalEnvironment& environment);

} // namespace barnvent
