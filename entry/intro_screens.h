#pragma once

#include "session/session.h"

namespace barnvent {

// The screens that open a run, each passed with any key: the title, what a ventilation graph is,
// and, after the outdoor assumptions, that the data entry begins.
void showTitleScreen(Session& session);
void explainVentilationGraph(Session& session);
void showReadyScreen(Session& session);

} // namespace barnvent
