#include "console/program_exit.h"
#include "graph/graphics_platform.h"
#include "graph/plot_frame.h"
#include "graph/plot_mapping.h"
#include "graph_fixture.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

namespace barnvent {
namespace {

constexpr std::array<int, 6> gridRows{4, 28, 52, 76, 100, 124};
constexpr std::array<int, 9> gridColumns{42, 82, 122, 162, 202, 242, 282, 322, 362};

bool onGrid(int x, int y) {
    const bool onRow = std::find(gridRows.begin(), gridRows.end(), y) != gridRows.end();
    const bool onColumn = std::find(gridColumns.begin(), gridColumns.end(), x) != gridColumns.end();
    return (onRow && x >= 42 && x <= 362) || (onColumn && y >= 4 && y <= 124);
}

TEST(PlotFrame, DrawsExactlyTheGridOfSixRowsAndNineColumns) {
    GraphFixture f;
    drawPlotFrame(f.session);
    ASSERT_TRUE(f.graphics.shown());
    for (auto [x, y] : std::array<std::pair<int, int>, 4>{{{42, 4}, {362, 4}, {42, 124}, {362, 124}}}) {
        EXPECT_TRUE(f.bitmap().lit(x, y)) << x << "," << y;
    }
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) ASSERT_EQ(f.bitmap().lit(x, y), onGrid(x, y)) << x << "," << y;
    }
}

TEST(PlotFrame, SetsTheGeometryAndTheClipWindowOfThePlot) {
    GraphFixture f;
    drawPlotFrame(f.session);
    const PlotGeometry& g = plotGeometry;
    EXPECT_EQ(g.plotLeft, 42);
    EXPECT_EQ(g.plotRight, 362);
    EXPECT_EQ(g.plotTop, 4);
    EXPECT_EQ(g.plotBottom, 124);
    EXPECT_EQ(g.xDivisions, 8);
    EXPECT_EQ(g.yDivisions, 5);
    EXPECT_EQ(g.xGridStep, 40);
    EXPECT_EQ(g.yGridStep, 24);
    EXPECT_EQ(f.graphics.clipWindow(), (ClipWindow{0, 0, 362, 124}));

    // Lines show above the plot up to the screen's edge, never right of it or below it.
    f.graphics.line(42, -20, 362, 300, 1);
    f.graphics.line(400, 10, 600, 10, 1);
    f.graphics.line(50, 150, 300, 150, 1);
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            if (x > 362 || y > 124) {
                ASSERT_FALSE(f.bitmap().lit(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(f.bitmap().lit(62, 0)); // the diagonal crosses the screen's top edge there
}

TEST(PlotFrame, ASecondDrawingStartsFromAClearedScreen) {
    GraphFixture f;
    drawPlotFrame(f.session);
    const GraphicsScreen firstFrame = f.graphics;
    f.graphics.line(0, 0, 362, 124, 1);
    f.console.gotoXY(60, 10);
    f.console.write("left over");
    closeGraphics(f.session);
    drawPlotFrame(f.session);
    EXPECT_EQ(f.graphics, firstFrame);
    EXPECT_EQ(f.console.cursorX(), 1);
    EXPECT_EQ(f.console.cursorY(), 1);
}

TEST(PlotFrame, WithoutGraphicsSaysSoOverTheTextScreenAndEndsWithCodeOne) {
    GraphFixture f("", GraphicsSupport::none);
    f.console.gotoXY(1, 10);
    f.console.write("text of the last screen");
    f.console.setWindow(3, 4, 78, 20); // a framed screen's window was active
    int exitCode = -1;
    try {
        drawPlotFrame(f.session);
    } catch (const ProgramExit& exit) {
        exitCode = exit.code;
    }
    EXPECT_EQ(exitCode, exitNoGraphics);
    EXPECT_FALSE(f.graphics.shown());
    ASSERT_TRUE(f.device.anyFrame());
    const PresentedFrame& shown = f.device.lastFrame();
    ASSERT_FALSE(shown.isGraphics());
    const std::string line1 = "Graphics init error: Graphics hardware not detected";
    const std::string line2 = "(You probably don't have a graphics card!)";
    EXPECT_EQ(shown.text().text(1, 1, 80), line1 + std::string(80 - line1.size(), ' '));
    EXPECT_EQ(shown.text().text(1, 2, 80), line2 + std::string(80 - line2.size(), ' '));
    EXPECT_EQ(shown.text().text(1, 10, 23), "text of the last screen");
    EXPECT_EQ(shown.cursor.col, 1);
    EXPECT_EQ(shown.cursor.row, 3);
}

TEST(GraphicsPlatform, CloseGraphicsLeavesTheGraphOnlyWhenItIsShown) {
    GraphFixture f;
    closeGraphics(f.session);
    EXPECT_FALSE(f.graphics.shown());
    drawPlotFrame(f.session);
    const Bitmap picture = f.bitmap();
    closeGraphics(f.session);
    EXPECT_FALSE(f.graphics.shown());
    EXPECT_EQ(f.bitmap(), picture);
    // Text now goes to the text screen again.
    f.console.gotoXY(5, 5);
    f.console.write('x');
    EXPECT_EQ(f.console.screen().at(5, 5).ch, 'x');
}

} // namespace
} // namespace barnvent
