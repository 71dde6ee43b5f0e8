#include "graph/intersection_text.h"

#include "graph/herd_check.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace barnvent {

namespace {
constexpr int column = 7;
// The width of the text that says the lines do not intersect.
constexpr std::size_t noticeWidth = 28;

// One row of the herd's notice: a leading blank, the words, and blanks to the notice's width,
// which clear the cells beneath as the intersection's text does.
void writeNoticeRow(Console& console, int row, std::string_view words) {
    std::string text = ' ' + std::string(words);
    if (text.size() < noticeWidth) text.append(noticeWidth - text.size(), ' ');
    console.gotoXY(column, row);
    console.write(text);
}

// Where the herd gives off no water or no sensible heat at the inside temperature, a crossing (or
// none) of its lines would mislead: the graph says what is wrong with the herd instead.
void writeHerdNotice(Console& console, const GraphModel& graph) {
    int row = 3;
    writeNoticeRow(console, row, herdProblemHeading);
    for (HerdProblem problem : graph.herdProblems) writeNoticeRow(console, ++row, herdProblemWords(problem));
}
} // namespace

void drawIntersectionText(Console& console, const GraphModel& graph) {
    if (!graph.herdProblems.empty()) {
        writeHerdNotice(console, graph);
    } else if (graph.intersection) {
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
