#include "graph/control_lines.h"

#include "graph/line_sweep.h"
#include "graph/plot_mapping.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace barnvent {

namespace {
constexpr std::uint8_t lit = 1;
constexpr std::uint8_t dark = 0;
// Each line with its own pen, so that a device that draws the graph in characters can tell the
// lines from the grid and from each other.
constexpr std::uint8_t co2Pen = 1;
constexpr std::uint8_t moisturePen = 2;
constexpr std::uint8_t temperaturePen = 3;
constexpr std::uint8_t gridPen = 0;

void drawSegments(GraphicsScreen& graphics, const std::vector<FlowSegment>& segments) {
    for (const FlowSegment& s : segments) graphics.line(s.from.x, s.from.y, s.to.x, s.to.y, lit);
}
} // namespace

void drawCO2Line(GraphicsScreen& graphics, Console& console, const GraphModel& graph) {
    if (!graph.co2Line) return;
    const CO2Line& line = *graph.co2Line;
    graphics.setPen(co2Pen);
    graphics.line(plotGeometry.plotLeft, line.y, plotGeometry.plotRight, line.y, lit);
    graphics.setPen(gridPen);
    console.gotoXY(line.labelColumn, line.labelRow);
    console.write(" CO2: ");
    constexpr int flowWidth = 5;
    console.writeFixed(line.flow, flowWidth, 2, line.labelHasRestOfRow ? Console::restOfRow : flowWidth);
    console.write(' ');
}

void drawMoistureLine(GraphicsScreen& graphics, Console& console, const GraphModel& graph) {
    // Where the outdoor air holds exactly the inside humidity ratio no flow is defined; the sweep
    // left those segments out.
    graphics.setPen(moisturePen);
    drawSegments(graphics, graph.moistureLine);
    graphics.setPen(gridPen);
    console.gotoXY(15, 12);
    console.writeLine(" H2O ");
}

void drawTemperatureLine(GraphicsScreen& graphics, Console& console, const GraphModel& graph) {
    // At the inside temperature itself no flow is defined; the sweep ended the line there.
    graphics.setPen(temperaturePen);
    drawSegments(graphics, graph.temperatureLine);
    graphics.setPen(gridPen);
    console.gotoXY(36, 4);
    console.writeLine(" TEMP ");
    for (int y = 0; y <= 3; ++y) graphics.line(60, y, 360, y, dark);
}

} // namespace barnvent
