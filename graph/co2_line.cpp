#include "graph/control_flows.h"
#include "graph/graph_steps.h"
#include "graph/plot_mapping.h"

#include <cmath>

namespace barnvent {

void drawCO2Line(Session& session) {
    Scenario& scenario = session.scenario;
    GraphValues& graph = scenario.graph;
    computePanelTotalHeat(scenario);
    const std::optional<double> flow = co2Flow(scenario);
    // With the same carbon dioxide level inside and out no flow holds it: no line, no label.
    graph.co2Flow = flow.value_or(0);
    if (!flow) return;

    const std::int32_t y = pixelY(graph, *flow);
    const PlotGeometry& g = graph.geometry;
    session.graphics.line(g.plotLeft, y, g.plotRight, y, 1);

    // The label cuts a gap into the line where it passes through its row. A row off the screen
    // leaves the label where the cursor stands.
    Console& console = session.console;
    const double labelRow = std::round(y / 8.0) + 1;
    if (labelRow >= 1 && labelRow <= textRows) console.gotoXY(34, static_cast<int>(labelRow));
    console.write(" CO2: ");
    console.writeFixed(*flow, 5, 2);
    console.write(' ');
}

} // namespace barnvent
