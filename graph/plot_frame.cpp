#include "graph/plot_frame.h"

#include "console/console.h"
#include "graph/graphics_platform.h"
#include "graph/plot_mapping.h"
#include "pixels/bitmap.h"
#include "pixels/graphics_screen.h"

#include <cstdint>

namespace barnvent {

namespace {
// Lines may run up to the plot's right and bottom edges and on above its top, up to the screen's edge.
constexpr ClipWindow plotClipWindow{0, 0, plotGeometry.plotRight, plotGeometry.plotBottom};
} // namespace

void drawPlotFrame(Session& session) {
    session.console.setWindow(1, 1, textColumns, textRows);
    startGraphics(session.console);
    GraphicsScreen& graphics = session.graphics;
    graphics.open();
    graphics.setClipWindow(plotClipWindow);
    const PlotGeometry& g = plotGeometry;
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
