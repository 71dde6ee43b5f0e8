#include "graph/intersection_text.h"

#include <optional>

namespace barnvent {

void drawIntersectionText(Console& console, const GraphModel& graph) {
    constexpr int column = 7;
    if (graph.intersection) {
        console.gotoXY(column, 3);
        console.write("   Intersection of     ");
        console.gotoXY(column, 4);
        console.write(" Moisture/Temperature  ");
        console.gotoXY(column, 5);
        console.writeFixed(graph.intersection->moistureFlow, 7, 2);
        console.write(" CMS            ");
        console.gotoXY(column, 6);
        console.writeFixed(graph.intersection->outdoorTemp, 7, 2);
        console.write(" C Outdoors     ");
    } else {
        console.gotoXY(column, 3);
        console.write(" Moisture/Temperature Lines ");
        console.gotoXY(column, 4);
        console.write(" Do Not Intersect           ");
    }
}

} // namespace barnvent
