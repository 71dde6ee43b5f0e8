#include "graph/control_flows.h"
#include "graph/control_line.h"
#include "graph/graph_steps.h"

namespace barnvent {

void drawTemperatureLine(Session& session) {
    Scenario& scenario = session.scenario;
    computePanelSensibleHeat(scenario);
    // At the inside temperature itself no flow is defined; the line ends there.
    drawSegments(session.graphics, scenario.graph, temperatureLine(scenario));
    session.console.gotoXY(36, 4);
    session.console.writeLine(" TEMP ");
    // Tidies the ends of all three lines where they ran on above the plot's top edge.
    for (int y = 0; y <= 3; ++y) session.graphics.line(60, y, 360, y, 0);
}

} // namespace barnvent
