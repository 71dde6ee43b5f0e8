#pragma once

#include "graph/axis_scale.h"
#include "session/session.h"

namespace barnvent {

// The steps that draw one ventilation graph, in the order the graph phase runs them.
void drawPlotFrame(Session& session); // ends the program with exit code 1 when no graph can be shown
// scaleAxes(Scenario&) comes from graph/axis_scale.h.
void drawAxisLabels(Session& session);
void drawCO2Line(Session& session);
void drawMoistureLine(Session& session);
void drawTemperatureLine(Session& session);
void findIntersection(Session& session);
void drawDataPanel(Session& session); // leaves y, Y, n or N in answerKey

// Leaves the graphics screen; does nothing when it is not shown.
void closeGraphics(Session& session);

} // namespace barnvent
