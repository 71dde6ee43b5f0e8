#include "graph/control_flows.h"
#include "graph/control_line.h"
#include "graph/graph_steps.h"

namespace barnvent {

void drawMoistureLine(Session& session) {
    Scenario& scenario = session.scenario;
    computeMoistureValues(scenario);
    // Where the outdoor air holds exactly the inside humidity ratio no flow is defined; that
    // segment is left out.
    drawSegments(session.graphics, scenario.graph, moistureLine(scenario));
    session.console.gotoXY(15, 12);
    session.console.writeLine(" H2O ");
}

} // namespace barnvent
