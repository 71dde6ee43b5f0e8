#pragma once

#include "session/session.h"

namespace barnvent {

// Opens the graphics screen with the whole screen as the console window, limits lines to the plot
// (and the strip above it) and draws the 8 by 5 grid. Ends the program with exit code 1 when no
// graph can be shown.
void drawPlotFrame(Session& session);

} // namespace barnvent
