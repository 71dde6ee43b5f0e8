#pragma once

#include "session/session.h"

namespace barnvent {

// The five screens that open a run.
void showTitleScreen(Session& session);
void explainVentilationGraph(Session& session);
void introduceAssumptions(Session& session);
// Continues the screen that introduceAssumptions leaves.
void editOutdoorAssumptions(Session& session);
void showReadyScreen(Session& session);

} // namespace barnvent
