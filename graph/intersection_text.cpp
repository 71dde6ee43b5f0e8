#include "graph/graph_steps.h"
#include "graph/intersection_search.h"

namespace barnvent {

void findIntersection(Session& session) {
    GraphValues& graph = session.scenario.graph;
    const IntersectionSearch search = searchIntersection(session.scenario);
    graph.intersectionFound = search.found;
    graph.outdoorTemp = search.outdoorTemp;
    graph.searchStep = search.searchStep;
    graph.moistureFlowAtPoint = search.moistureFlow;
    graph.temperatureFlowAtPoint = search.temperatureFlow;

    // The text's blanks clear the grid and lines beneath it in the upper left of the plot.
    Console& console = session.console;
    constexpr int column = 7;
    if (search.found) {
        console.gotoXY(column, 3);
        console.write("   Intersection of     ");
        console.gotoXY(column, 4);
        console.write(" Moisture/Temperature  ");
        console.gotoXY(column, 5);
        console.writeFixed(search.moistureFlow, 7, 2);
        console.write(" CMS            ");
        console.gotoXY(column, 6);
        console.writeFixed(search.outdoorTemp, 7, 2);
        console.write(" C Outdoors     ");
    } else {
        console.gotoXY(column, 3);
        console.write(" Moisture/Temperature Lines ");
        console.gotoXY(column, 4);
        console.write(" Do Not Intersect           ");
    }
}

} // namespace barnvent
