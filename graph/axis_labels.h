#pragma once

#include "console/console.h"
#include "graph/graph_model.h"

namespace barnvent {

// The text cell just after the last character of the flow axis's vertical title, where the axis
// labels leave the cursor.
constexpr int axisLabelsEndColumn = 49;
constexpr int axisLabelsEndRow = 15;

// Writes the tick values of both axes and their titles on the graphics screen.
void drawAxisLabels(Console& console, const GraphModel& graph);

} // namespace barnvent
