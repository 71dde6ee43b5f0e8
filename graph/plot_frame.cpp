#include "graph/graph_steps.h"
#include "graph/graphics_platform.h"
#include "graph/plot_mapping.h"

namespace barnvent {

namespace {
// Lines may run up to the plot's right and bottom edges and on above its top, up to the screen's edge.
ClipWindow plotClipWindow(const PlotGeometry& g) {
    return ClipWindow{0, 0, g.plotRight, g.plotBottom};
}
} // namespace

void drawPlotFrame(Session& session) {
    session.console.setWindow(1, 1, textColumns, textRows);
    startGraphics(session);
    GraphicsScreen& graphics = session.graphics;
    graphics.open();
    const PlotGeometry g = plotGeometry();
    graphics.setClipWindow(plotClipWindow(g));
    session.scenario.graph.geometry = g;
    constexpr std::uint8_t lit = 1;
    for (int i = 0; i <= g.yDivisions; ++i) {
        const int y = g.plotTop + i * g.yGridStep;
        graphics.line(g.plotLeft, y, g.plotRight, y, lit);
    }
    for (int i = 0; i <= g.xDivisions; ++i) {
        const int x = g.plotLeft + i * g.xGridStep;
        graphics.line(x, g.plotTop, x, g.plotBottom, lit);
    }
}

} // namespace barnvent
