#pragma once

#include "console/console.h"
#include "graph/graph_model.h"
#include "pixels/graphics_screen.h"

namespace barnvent {

// The three control lines, each with its label, in the order the graph draws them. The clip
// window cuts what falls beside or below the plot.

// Across the plot at the carbon dioxide flow, its label cutting a gap into it. Without a flow
// (the same level inside and out) there is neither line nor label.
void drawCO2Line(GraphicsScreen& graphics, Console& console, const GraphModel& graph);

// The moisture line, its label at a fixed place whatever the line's course.
void drawMoistureLine(GraphicsScreen& graphics, Console& console, const GraphModel& graph);

// The temperature line and its label; then clears the strip above the plot where the lines drawn
// so far ran on above its top edge.
void drawTemperatureLine(GraphicsScreen& graphics, Console& console, const GraphModel& graph);

} // namespace barnvent
