#pragma once

#include "graph/graph_model.h"
#include "session/session.h"

namespace barnvent {

// Beside the plot, the scenario's inputs and the herd's heat and moisture at the inside
// temperature; below it, the box with the printing hint and the question whether conditions are
// to be changed. Returns with y, Y, n or N in answerKey.
void drawDataPanel(Session& session, const GraphModel& graph);

} // namespace barnvent
