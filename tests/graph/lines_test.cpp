#include "graph/control_flows.h"
#include "graph/control_lines.h"
#include "graph/graph_model.h"
#include "graph/line_sweep.h"
#include "graph/plot_frame.h"
#include "graph/plot_mapping.h"
#include "graph_fixture.h"
#include "physics/moist_air.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string_view>

namespace barnvent {
namespace {

ControlFlows flowsOf(const Scenario& s) {
    return computeGraph(s).flows;
}

// Whether any pixel of the rectangle x1..x2, y1..y2 is lit.
bool anyLit(const Bitmap& bitmap, int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            if (bitmap.lit(x, y)) return true;
        }
    }
    return false;
}

// The plot with only its grid: what a line that shows nowhere leaves behind.
Bitmap gridOnly() {
    GraphFixture f;
    drawPlotFrame(f.session);
    return f.bitmap();
}

// Pixels lit in the rectangle x1..x2, y1..y2 that the bare grid does not light.
int extraLitIn(const Bitmap& bitmap, int x1, int y1, int x2, int y2) {
    const Bitmap grid = gridOnly();
    int extra = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) extra += bitmap.lit(x, y) && !grid.lit(x, y) ? 1 : 0;
    }
    return extra;
}

// Pixels lit now that the bare grid does not light, outside the text cells from column 1 to
// lastTextColumn in the given rows.
int extraLitPixels(const GraphFixture& f, int firstTextRow, int lastTextRow, int firstTextColumn,
                   int lastTextColumn) {
    const Bitmap grid = gridOnly();
    int extra = 0;
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            const int col = x / 8 + 1;
            const int row = y / 8 + 1;
            const bool inText =
                row >= firstTextRow && row <= lastTextRow && col >= firstTextColumn && col <= lastTextColumn;
            if (!inText && f.bitmap().lit(x, y) && !grid.lit(x, y)) ++extra;
        }
    }
    return extra;
}

// The temperature line's example: 50 kW of sensible heat against 2 kW/K of losses at 20 C.
Scenario temperatureExample() {
    Scenario s = plainBarn();
    s.shellUA = 1500;
    s.perimeterLoss = 500;
    s.herd = constantHerd(50000, 0);
    return s;
}

TEST(TemperatureFlow, CarriesOffTheHeatThatTheBuildingDoesNotLose) {
    Scenario s = temperatureExample();
    EXPECT_DOUBLE_EQ(computeGraph(s).herdHeat.panelSensibleHeat, 50000);
    const ControlFlows flows = flowsOf(s);
    EXPECT_NEAR(*temperatureFlow(flows, 0), 10000 / (1.2 * 1006 * 20), 1e-12);
    EXPECT_NEAR(*temperatureFlow(flows, 0), 0.414, 0.0005);
    EXPECT_NEAR(*temperatureFlow(flows, 10), 2.49, 0.005);
    EXPECT_LT(*temperatureFlow(flows, -10), 0); // the losses exceed the herd's heat
    s.supplementalHeat = 20000;
    EXPECT_NEAR(*temperatureFlow(flowsOf(s), 0), 30000 / (1.2 * 1006 * 20), 1e-12);
    EXPECT_FALSE(temperatureFlow(flowsOf(s), 20).has_value()); // no flow at the inside temperature itself
    s.insideAirDensity = 0;
    EXPECT_FALSE(temperatureFlow(flowsOf(s), 0).has_value());
}

TEST(MoistureFlow, CarriesOffTheHerdsWaterBetweenTheOutdoorAndInsideHumidityRatios) {
    Scenario s = plainBarn();
    s.herd = constantHerd(0, 24600);
    const GraphModel graph = computeGraph(s);
    EXPECT_NEAR(*graph.flows.insideHumidityRatio, 0.00873, 0.00001);
    EXPECT_DOUBLE_EQ(graph.herdHeat.panelLatentHeat, 24600);
    EXPECT_DOUBLE_EQ(graph.herdHeat.moistureProduction, 0.01);
    EXPECT_DOUBLE_EQ(graph.flows.moistureProduction, 0.01);
    EXPECT_NEAR(*humidityRatioAt(0, s.outsideRH, s.airPressure), 0.00301, 0.00001);
    EXPECT_NEAR(*moistureFlow(graph.flows, 0), 1.46, 0.005);
    // Outdoor air wetter than the inside air gives a negative flow.
    EXPECT_LT(*moistureFlow(graph.flows, 19), 0);
}

TEST(MoistureFlow, FollowsTheCurrentAirPressure) {
    Scenario s = plainBarn();
    s.airPressure = pressureFromElevation(1000);
    s.insideHumidityRatio = 0.00873; // as the setpoints left it at sea level
    const ControlFlows flows = flowsOf(s);
    EXPECT_NEAR(*flows.insideHumidityRatio, humidityRatio(saturationPressure(20) * 0.6, s.airPressure),
                1e-15);
    EXPECT_GT(*flows.insideHumidityRatio, 0.0096);
}

TEST(MoistureFlow, IsUndefinedWhereTheOutdoorAirHoldsTheInsideHumidityRatio) {
    Scenario s = plainBarn();
    s.insideRH = 0;
    s.outsideRH = 0;
    s.herd = constantHerd(0, 24600);
    EXPECT_FALSE(moistureFlow(flowsOf(s), 0).has_value()); // both humidities 0
    s.herd = constantHerd(0, 0);
    EXPECT_FALSE(moistureFlow(flowsOf(s), 0).has_value()); // 0 / 0
    s.insideRH = 0.5;
    s.outsideRH = 0.5;
    const ControlFlows flows = flowsOf(s);
    EXPECT_FALSE(moistureFlow(flows, 20).has_value());
    EXPECT_DOUBLE_EQ(*moistureFlow(flows, 19), 0);
    // No air below absolute zero, outside or in.
    EXPECT_FALSE(moistureFlow(flows, -kelvinOffset).has_value());
    EXPECT_FALSE(humidityRatioAt(-300, 0.5, 101.325).has_value());
    s.insideTemp = -kelvinOffset;
    EXPECT_FALSE(flowsOf(s).insideHumidityRatio.has_value());
    EXPECT_FALSE(moistureFlow(flowsOf(s), -20).has_value());
}

TEST(CO2Flow, TakesALitrePer24point6KilojoulesOfTotalHeat) {
    Scenario s = plainBarn();
    s.herd = constantHerd(60000, 38400);
    const GraphModel graph = computeGraph(s);
    EXPECT_DOUBLE_EQ(graph.herdHeat.panelTotalHeat, 98400);
    ASSERT_TRUE(graph.co2Line.has_value());
    EXPECT_NEAR(graph.co2Line->flow, 4 / 2.66, 1e-12);
    EXPECT_NEAR(*co2Flow(98400, s.insideCO2, s.outsideCO2), 4 / 2.66, 1e-12);
    s.insideCO2 = s.outsideCO2;
    EXPECT_FALSE(co2Flow(98400, s.insideCO2, s.outsideCO2).has_value());
    EXPECT_FALSE(computeGraph(s).co2Line.has_value());
    s.insideCO2 = 0.0002;
    EXPECT_LT(*co2Flow(98400, s.insideCO2, s.outsideCO2), 0);
}

TEST(ControlLineSweep, StepsAFifthOfADegreeWithOneDegreeSegmentsAcrossTheAxis) {
    Scenario s = plainBarn();
    s.herd = constantHerd(0, 0); // no latent heat: no flow anywhere
    const std::vector<FlowSegment> line = computeGraph(s).moistureLine;
    ASSERT_EQ(line.size(), 201U);
    EXPECT_EQ(line.front().fromTemp, -25);
    EXPECT_EQ(line.front().fromFlow, 0);
    EXPECT_EQ(line.front().toTemp, -24);
    EXPECT_EQ(line.front().toFlow, 0);
    EXPECT_EQ(line.front().from, (PlotPoint{42, 124}));
    EXPECT_EQ(line.front().to, (PlotPoint{50, 124}));
    EXPECT_NEAR(line[1].fromTemp, -24.8, 1e-12);
    EXPECT_NEAR(line[1].toTemp, -23.8, 1e-12);
    EXPECT_DOUBLE_EQ(line.back().fromTemp, 15);
    EXPECT_DOUBLE_EQ(line.back().toTemp, 16);
}

TEST(ControlLineSweep, EverySegmentEndLandsWhereItsTemperatureAndFlowMapTo) {
    for (const double insideTemp : {20.0, 17.3, -3.9, 8.6}) {
        Scenario s = workedDairyBarn();
        s.insideTemp = insideTemp;
        const GraphModel graph = computeGraph(s);
        ASSERT_GT(graph.moistureLine.size(), 100U) << insideTemp;
        ASSERT_GT(graph.temperatureLine.size(), 10U) << insideTemp;
        for (const std::vector<FlowSegment>* line : {&graph.moistureLine, &graph.temperatureLine}) {
            const FlowFunction flow = line == &graph.moistureLine ? moistureFlow : temperatureFlow;
            for (const FlowSegment& segment : *line) {
                ASSERT_EQ(segment.fromFlow, *flow(graph.flows, segment.fromTemp)) << insideTemp;
                ASSERT_EQ(segment.toFlow, *flow(graph.flows, segment.toTemp)) << insideTemp;
                ASSERT_EQ(segment.toTemp, segment.fromTemp + 1) << insideTemp;
                ASSERT_EQ(segment.from, (PlotPoint{pixelX(graph.axes, segment.fromTemp),
                                                   pixelY(graph.axes, segment.fromFlow)}));
                ASSERT_EQ(segment.to, (PlotPoint{pixelX(graph.axes, segment.toTemp),
                                                 pixelY(graph.axes, segment.toFlow)}));
            }
        }
    }
}

TEST(ControlLineSweep, StopsAtTheFirstSegmentReachingTheTopTimesTheDensity) {
    Scenario s = temperatureExample();
    s.insideAirDensity = 0.8; // a high site
    const GraphModel graph = computeGraph(s);
    ASSERT_DOUBLE_EQ(graph.axes.flowAxisMax, 12); // 50 kW / (1006 x 0.8 x 5)
    const double stop = 12 * 0.8;
    const std::vector<FlowSegment>& line = graph.temperatureLine;
    ASSERT_GE(line.size(), 2U);
    EXPECT_GE(line.back().toFlow, stop);
    EXPECT_LT(line[line.size() - 2].toFlow, stop);
    EXPECT_LT(line.back().toFlow, graph.axes.flowAxisMax); // so it ends below the plot's top
}

TEST(ControlLineSweep, TheTemperatureLineEndsWhereASegmentWouldEndAtTheInsideTemperature) {
    Scenario s = temperatureExample();
    s.insideTemp = (-25 + 0.2 * 197) + 1; // exactly where the segment from the 197th step ends
    s.herd = constantHerd(0, 0);          // the losses exceed the heat: negative flows, no early stop
    const GraphModel graph = computeGraph(s);
    ASSERT_EQ(graph.axes.tempAxisMin, -25);
    const std::vector<FlowSegment>& line = graph.temperatureLine;
    ASSERT_EQ(line.size(), 197U);
    EXPECT_NEAR(line.back().toTemp, s.insideTemp - 0.2, 1e-9);
    for (const FlowSegment& segment : line) ASSERT_TRUE(std::isfinite(segment.toFlow));
}

TEST(ControlLineSweep, TheMoistureLineLeavesOutOnlyTheSegmentsWithoutAFlow) {
    Scenario s = plainBarn();
    s.insideTemp = 16;
    s.insideRH = 0.5;
    s.outsideRH = 0.5; // the ratios meet at the inside temperature, the last segment's end
    s.herd = constantHerd(0, 0);
    EXPECT_EQ(computeGraph(s).moistureLine.size(), 200U);
    s.insideRH = 0;
    s.outsideRH = 0; // no difference anywhere
    EXPECT_TRUE(computeGraph(s).moistureLine.empty());
}

TEST(CO2Line, LiesAcrossThePlotAtItsFlowWithItsLabelCuttingAGap) {
    GraphFixture f;
    drawPlotFrame(f.session);
    f.scenario() = plainBarn();
    f.scenario().herd = constantHerd(60000, 38400);
    const GraphModel graph = computeGraph(f.scenario());
    ASSERT_EQ(graph.axes, (PlotAxes{-25, 15, 9.5}));
    drawCO2Line(f.graphics, f.console, graph);
    EXPECT_DOUBLE_EQ(graph.herdHeat.panelTotalHeat, 98400);
    ASSERT_TRUE(graph.co2Line.has_value());
    EXPECT_NEAR(graph.co2Line->flow, 1.5038, 0.0001);
    EXPECT_EQ(graph.co2Line->y, 105);
    for (int x = 42; x <= 263; ++x) ASSERT_TRUE(f.bitmap().lit(x, 105)) << x;
    for (int x = 360; x <= 362; ++x) EXPECT_TRUE(f.bitmap().lit(x, 105)) << x;
    EXPECT_FALSE(f.bitmap().lit(363, 105));
    EXPECT_FALSE(anyLit(f.bitmap(), 43, 104, 81, 104));
    EXPECT_FALSE(anyLit(f.bitmap(), 43, 106, 81, 111));
    EXPECT_EQ(f.textAt(33, 14, 14), ". CO2:  1.50 .");
    EXPECT_EQ(f.console.cursorX(), 46);
    EXPECT_EQ(f.console.cursorY(), 14);
}

// Draws the frame and the CO2 line of a herd whose sensible heat sets the flow axis and whose total
// heat gives the CO2 flow wanted (3000 ppm inside, 340 outside).
GraphModel drawCO2LineOfFlow(GraphFixture& f, double flow, double sensibleHeat) {
    drawPlotFrame(f.session);
    f.scenario() = plainBarn();
    f.scenario().herd = constantHerd(sensibleHeat, 0);
    f.scenario().herd.herdTotalPoly.a = flow * 2.66 * 24600;
    const GraphModel graph = computeGraph(f.scenario());
    drawCO2Line(f.graphics, f.console, graph);
    return graph;
}

struct LabelRowCase {
    double flowOverTop; // co2Flow / flowAxisMax
    int row;            // 0: the label goes where the axis labels left the cursor
};

TEST(CO2Line, TheLabelGoesToTheRowOfItsLineOrStaysAtTheCursor) {
    const std::array<LabelRowCase, 6> cases{{
        {0, 17},          // zero flow: on the row of the temperature ticks
        {1, 2},           // the top of the plot
        {1.025, 1},       // y = 1: above the plot
        {124.0 / 120, 1}, // y = 0
        {128.0 / 120, 0}, // y = -4: row 0, off the screen
        {-0.3, 21},       // negative flow: below the plot, y = 160
    }};
    for (const LabelRowCase& c : cases) {
        GraphFixture f;
        const GraphModel graph = drawCO2LineOfFlow(f, c.flowOverTop * 9.5, 60000);
        ASSERT_EQ(graph.axes, (PlotAxes{-25, 15, 9.5}));
        const int row = c.row == 0 ? 15 : c.row;
        const int col = c.row == 0 ? 49 : 34;
        EXPECT_EQ(f.textAt(col, row, 6), " CO2: ") << c.flowOverTop;
    }
}

TEST(CO2Line, AFlowTooWideForItsLabelKeepsItsDigits) {
    struct Case {
        double flow;           // m3/s
        double sensibleHeat;   // W, which sets the flow axis
        std::string_view text; // from the label's first cell, one cell past its closing blank
        int col;
        int row;
    };
    const Case cases[] = {
        // Below the plot, in the label's own row: one decimal fewer keeps the whole number.
        {-21.99, 302000, " CO2: -22.0 .", 34, 23},
        // Off the screen, so after the axis labels, where the rest of the row is free.
        {-21.99, 60000, " CO2: -21.99 .", 49, 15},
        {123456.789, 60000, " CO2: 123456.79 .", 49, 15},
        {1.5e30, 60000, " CO2: 1.5E30 .", 49, 15},
    };
    for (const Case& c : cases) {
        GraphFixture f;
        drawCO2LineOfFlow(f, c.flow, c.sensibleHeat);
        EXPECT_EQ(f.textAt(c.col, c.row, static_cast<int>(c.text.size())), c.text) << c.flow;
    }
}

TEST(CO2Line, EqualInsideAndOutsideLevelsDrawNoLineAndNoLabel) {
    GraphFixture f;
    drawPlotFrame(f.session);
    f.scenario() = plainBarn();
    f.scenario().insideCO2 = f.scenario().outsideCO2;
    f.scenario().herd = constantHerd(60000, 38400);
    const GraphModel graph = computeGraph(f.scenario());
    EXPECT_FALSE(graph.co2Line.has_value());
    drawCO2Line(f.graphics, f.console, graph);
    EXPECT_EQ(f.bitmap(), gridOnly());
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(f.textAt(1, row, 80), std::string(80, '.'));
    EXPECT_DOUBLE_EQ(graph.herdHeat.panelTotalHeat, 98400); // the panel still shows the herd's heat
}

TEST(MoistureLine, ZeroLatentHeatLiesOnTheBottomEdgeAndTheLabelStandsAtItsPlace) {
    GraphFixture f;
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    f.scenario().herd.herdLatentPoly = {};
    const GraphModel graph = computeGraph(f.scenario());
    drawMoistureLine(f.graphics, f.console, graph);
    EXPECT_EQ(graph.herdHeat.moistureProduction, 0);
    EXPECT_EQ(extraLitPixels(f, 12, 12, 15, 19), 0);
    EXPECT_EQ(f.textAt(14, 12, 7), ". H2O .");
    EXPECT_EQ(f.console.cursorX(), 1);
    EXPECT_EQ(f.console.cursorY(), 13);
}

TEST(MoistureLine, WithoutAnyHumidityDifferenceOnlyTheLabelShows) {
    GraphFixture f;
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    f.scenario().insideRH = 0;
    f.scenario().outsideRH = 0;
    drawMoistureLine(f.graphics, f.console, computeGraph(f.scenario()));
    EXPECT_EQ(extraLitPixels(f, 12, 12, 15, 19), 0);
    EXPECT_EQ(f.textAt(15, 12, 5), " H2O ");
}

TEST(MoistureLine, RisesFromTheLeftOfThePlot) {
    GraphFixture f;
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    const GraphModel graph = computeGraph(f.scenario());
    drawMoistureLine(f.graphics, f.console, graph);
    // At -25 C the flow is about 1.17 m3/s.
    const int y = pixelY(graph.axes, *moistureFlow(graph.flows, -25));
    EXPECT_GT(y, 4);
    EXPECT_LT(y, 124);
    EXPECT_TRUE(f.bitmap().lit(42, y));
    EXPECT_GT(extraLitPixels(f, 12, 12, 15, 19), 300);
}

TEST(TemperatureLine, LeavesTheSensibleHeatAndLeavesThePlotAtItsRightEdge) {
    GraphFixture f;
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    const GraphModel graph = computeGraph(f.scenario());
    drawTemperatureLine(f.graphics, f.console, graph);
    EXPECT_NEAR(graph.herdHeat.panelSensibleHeat, 38842, 1);
    EXPECT_EQ(f.textAt(35, 4, 8), ". TEMP .");
    EXPECT_EQ(f.console.cursorX(), 1);
    EXPECT_EQ(f.console.cursorY(), 5);
    // About 5.5 m3/s at 15 C, below the top of 6.5: the line runs out through the right edge.
    const int y = pixelY(graph.axes, *temperatureFlow(graph.flows, 15));
    EXPECT_GT(y, 4);
    EXPECT_TRUE(f.bitmap().lit(362, y));
    EXPECT_EQ(extraLitIn(f.bitmap(), 363, 0, 639, 199), 0);
}

TEST(TemperatureLine, ALineRisingAboveThePlotEndsAtItsTopWithTheStripAboveCleared) {
    GraphFixture f;
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    f.scenario().supplementalHeat = 40000;
    const GraphModel graph = computeGraph(f.scenario());
    // Lines that ran on above the plot, as the other two may leave them.
    f.graphics.line(42, 0, 362, 0, 1);
    f.graphics.line(42, 3, 362, 3, 1);
    drawTemperatureLine(f.graphics, f.console, graph);
    EXPECT_EQ(extraLitIn(f.bitmap(), 60, 0, 360, 3), 0);
    EXPECT_TRUE(f.bitmap().lit(59, 0));
    EXPECT_TRUE(f.bitmap().lit(361, 3));
    // It crosses the top edge before 15 C and shows nothing right of that beneath the top.
    const int xAtTop = pixelX(graph.axes, 12.5);
    EXPECT_GT(extraLitIn(f.bitmap(), 300, 5, xAtTop, 27), 0);
    EXPECT_EQ(extraLitIn(f.bitmap(), xAtTop + 12, 5, 362, 123), 0);
}

TEST(TemperatureLine, ANegativeFlowOverTheWholeAxisShowsOnlyTheLabel) {
    GraphFixture f;
    drawPlotFrame(f.session);
    f.scenario() = workedDairyBarn();
    f.scenario().shellUA = 100000;
    drawTemperatureLine(f.graphics, f.console, computeGraph(f.scenario()));
    EXPECT_EQ(extraLitPixels(f, 4, 4, 36, 41), 0);
    EXPECT_EQ(f.textAt(36, 4, 6), " TEMP ");
}

} // namespace
} // namespace barnvent
