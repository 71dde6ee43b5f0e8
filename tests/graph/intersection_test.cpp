#include "graph/control_flows.h"
#include "graph/graph_model.h"
#include "graph/intersection_search.h"
#include "graph/intersection_text.h"
#include "graph/plot_frame.h"
#include "graph_fixture.h"
#include "physics/moist_air.h"

#include <cmath>
#include <gtest/gtest.h>

namespace barnvent {
namespace {

IntersectionSearch searchOn(const GraphModel& graph) {
    return searchIntersection(graph.flows, graph.axes);
}

TEST(IntersectionSearch, TheWorkedDairyBarnStopsAtEightPointSixFourDegrees) {
    const Scenario s = workedDairyBarn();
    const GraphModel graph = computeGraph(s);
    ASSERT_EQ(graph.axes.tempAxisMin, -25);
    ASSERT_EQ(graph.axes.tempAxisMax, 15);
    ASSERT_DOUBLE_EQ(graph.axes.flowAxisMax, 6.5);
    EXPECT_NEAR(graph.herdHeat.panelSensibleHeat, 38800, 100);
    EXPECT_NEAR(graph.herdHeat.moistureProduction, 0.0150, 0.0001);
    EXPECT_NEAR(s.insideAirDensity, 1.18, 0.005);

    const IntersectionSearch search = searchOn(graph);
    EXPECT_TRUE(search.found);
    EXPECT_NEAR(search.outdoorTemp, 8.64, 1e-9);
    EXPECT_NEAR(search.moistureFlow, 1.86, 0.005);
    EXPECT_NEAR(search.temperatureFlow, 1.86, 0.005);
    EXPECT_LT(std::fabs(search.moistureFlow - search.temperatureFlow), 0.001);
    // -25 to 9 in whole degrees, back to 8.8 and 8.6, forward to 8.64.
    EXPECT_EQ(search.pointsEvaluated, 35 + 2 + 1);
    EXPECT_NEAR(search.searchStep, -0.008, 1e-12); // the sides changed again at 8.64
    ASSERT_TRUE(graph.intersection.has_value());
    EXPECT_EQ(graph.intersection->outdoorTemp, search.outdoorTemp);
    EXPECT_EQ(graph.intersection->moistureFlow, search.moistureFlow);
}

TEST(IntersectionSearch, FlowsWithinTheToleranceAtAWholeDegreeStopWithoutTurning) {
    Scenario s = workedDairyBarn();
    // Moves the temperature line onto the moisture line at -20 C.
    const ControlFlows before = computeGraph(s).flows;
    const double gap = *moistureFlow(before, -20) - *temperatureFlow(before, -20);
    s.supplementalHeat = gap * s.insideAirDensity * 1006 * 40;
    const GraphModel graph = computeGraph(s);
    ASSERT_LT(std::fabs(*moistureFlow(graph.flows, -20) - *temperatureFlow(graph.flows, -20)), 1e-9);
    const IntersectionSearch search = searchOn(graph);
    EXPECT_TRUE(search.found);
    EXPECT_EQ(search.outdoorTemp, -20);
    EXPECT_EQ(search.pointsEvaluated, 6);
    EXPECT_EQ(search.searchStep, 1);
}

TEST(IntersectionSearch, AMoistureLineAboveTheTemperatureLineAcrossThePlotDoesNotIntersect) {
    Scenario barn = workedDairyBarn();
    barn.shellUA = 100000; // the temperature line lies below zero
    const GraphModel graph = computeGraph(barn);
    ASSERT_LT(*moistureFlow(graph.flows, 15), graph.axes.flowAxisMax);
    const IntersectionSearch search = searchOn(graph);
    EXPECT_FALSE(search.found);
    EXPECT_FALSE(graph.intersection.has_value());
    EXPECT_EQ(search.outdoorTemp, 16);
    EXPECT_EQ(search.pointsEvaluated, 41);
}

TEST(IntersectionSearch, AFlowAboveTheTopEndsTheSearchBeforeACrossingFurtherOn) {
    GraphModel graph = computeGraph(workedDairyBarn());
    graph.axes.flowAxisMax = 1.5; // the crossing at 1.86 m3/s lies above this plot
    const IntersectionSearch search = searchOn(graph);
    EXPECT_FALSE(search.found);
    EXPECT_GT(search.moistureFlow, 1.5);
    EXPECT_LT(search.outdoorTemp, 8);
}

TEST(IntersectionSearch, AMoistureLineBelowAtEveryLowerTemperatureStopsAtTheColdestOutdoorAir) {
    Scenario barn = workedDairyBarn();
    barn.herd.herdLatentPoly = {}; // no water: the moisture line lies at zero
    barn.shellUA = 0;
    barn.perimeterLoss = 0; // and the temperature line above it everywhere
    const GraphModel graph = computeGraph(barn);
    ASSERT_EQ(graph.axes.tempAxisMin, -25);
    const IntersectionSearch search = searchOn(graph);
    EXPECT_FALSE(search.found);
    EXPECT_LT(search.outdoorTemp, -90);
    EXPECT_GT(search.outdoorTemp, -90.21);
    EXPECT_EQ(search.searchStep, -0.2);
    // -25, then back in fifths of a degree down to -90.
    EXPECT_NEAR(search.pointsEvaluated, 1 + 325, 1);
}

TEST(IntersectionSearch, APlotColderThanTheColdestOutdoorAirIsSearchedWhole) {
    Scenario barn = workedDairyBarn();
    barn.insideTemp = -60; // as a change of the setpoints may store it: the axis runs -105 to -65
    barn.herd.herdLatentPoly = {};
    barn.shellUA = 0;
    barn.perimeterLoss = 0;
    const GraphModel graph = computeGraph(barn);
    ASSERT_EQ(graph.axes.tempAxisMin, -105);
    const IntersectionSearch search = searchOn(graph);
    EXPECT_FALSE(search.found);
    // The first point turns the search back; the next one lies left of the plot's left end.
    EXPECT_EQ(search.pointsEvaluated, 1);
    EXPECT_NEAR(search.outdoorTemp, -105.2, 1e-9);
}

// Other animals giving off 50 kW of sensible heat and hardly any water, in a barn of UA 500 W/K
// without perimeter loss: the lines cross far left of the plot, near -65 C.
Scenario coldCrossingBarn() {
    Scenario s;
    setScenarioDefaults(s); // 80 % and 340 ppm outside, at sea level
    s.shellUA = 500;
    s.insideTemp = 20;
    s.insideRH = 0.75;
    s.insideCO2 = 0.003;
    s.insideHumidityRatio = humidityRatio(saturationPressure(20) * 0.75, s.airPressure);
    s.insideAirDensity = moistAirDensity(20, s.insideHumidityRatio, s.airPressure);
    s.herd = constantHerd(50000, 2360);
    return s;
}

TEST(IntersectionSearch, ACrossingFortyDegreesLeftOfThePlotIsFound) {
    const GraphModel graph = computeGraph(coldCrossingBarn());
    ASSERT_EQ(graph.axes.tempAxisMin, -25);
    ASSERT_EQ(graph.axes.flowAxisMax, 8);
    const IntersectionSearch search = searchOn(graph);
    ASSERT_TRUE(search.found);
    // Worked out by hand from the two flows' formulas: they meet at -65.01 C and 0.0741 m3/s.
    EXPECT_NEAR(search.outdoorTemp, -65.01, 0.2);
    EXPECT_NEAR(search.moistureFlow, 0.0741, 0.0001);
    EXPECT_LT(std::fabs(search.moistureFlow - search.temperatureFlow), 0.001);
    ASSERT_TRUE(graph.intersection.has_value());
    EXPECT_EQ(graph.intersection->outdoorTemp, search.outdoorTemp);
}

TEST(IntersectionSearch, LinesCrossingInsideTheMoistureLinesJumpAtZeroEndAfterTheLastSearchPoint) {
    // Below the plot, a moisture line of a herd that takes up water and a temperature line that
    // passes through the middle of the moisture line's step at 0 C, where saturation over ice
    // gives way to saturation over water: the flows never come within the tolerance there.
    Scenario s;
    s.insideTemp = 40;
    s.insideRH = 0.2;
    s.outsideRH = 1;
    s.airPressure = 101.325;
    s.insideAirDensity = 1.2;
    s.herd.herdLatentPoly.a = -0.1 * 2460e3;
    GraphModel graph = computeGraph(s);
    ASSERT_DOUBLE_EQ(graph.flows.moistureProduction, -0.1);
    const double belowZero = *moistureFlow(graph.flows, -1e-9);
    const double atZero = *moistureFlow(graph.flows, 0);
    ASSERT_GT(belowZero - atZero, 0.005);
    graph.flows.heatGain = (belowZero + atZero) / 2 * s.insideAirDensity * 1006 * s.insideTemp;
    graph.axes.flowAxisMax = 1000;
    const IntersectionSearch search = searchOn(graph);
    EXPECT_FALSE(search.found);
    EXPECT_EQ(search.pointsEvaluated, maxSearchPoints);
    EXPECT_NEAR(search.outdoorTemp, 0, 1e-9);
}

TEST(IntersectionSearch, AnUndefinedFlowMeansNoIntersection) {
    Scenario barn = workedDairyBarn();
    barn.insideRH = 0;
    barn.outsideRH = 0;
    const IntersectionSearch search = searchOn(computeGraph(barn));
    EXPECT_FALSE(search.found);
    EXPECT_EQ(search.pointsEvaluated, 1);
}

TEST(FindIntersection, WritesTheFlowAndTemperatureOfTheCrossing) {
    GraphFixture f;
    drawPlotFrame(f.session);
    const GraphModel graph = computeGraph(workedDairyBarn());
    drawIntersectionText(f.console, graph);
    ASSERT_TRUE(graph.intersection.has_value());
    EXPECT_NEAR(graph.intersection->outdoorTemp, 8.64, 1e-9);
    EXPECT_EQ(f.textAt(6, 3, 25), ".   Intersection of     .");
    EXPECT_EQ(f.textAt(6, 4, 25), ". Moisture/Temperature  .");
    EXPECT_EQ(f.textAt(6, 5, 25), ".   1.86 CMS            .");
    EXPECT_EQ(f.textAt(6, 6, 25), ".   8.64 C Outdoors     .");
    EXPECT_EQ(f.textAt(7, 7, 1), ".");
    // The blanks clear the grid beneath: the grid line at y = 28 is cut under row 4.
    EXPECT_FALSE(f.bitmap().lit(226, 28));
    EXPECT_TRUE(f.bitmap().lit(250, 28));
}

TEST(FindIntersection, SaysWhenTheLinesDoNotIntersect) {
    GraphFixture f;
    drawPlotFrame(f.session);
    Scenario barn = workedDairyBarn();
    barn.shellUA = 100000;
    const GraphModel graph = computeGraph(barn);
    drawIntersectionText(f.console, graph);
    EXPECT_FALSE(graph.intersection.has_value());
    EXPECT_EQ(f.textAt(6, 3, 30), ". Moisture/Temperature Lines .");
    EXPECT_EQ(f.textAt(6, 4, 30), ". Do Not Intersect           .");
    EXPECT_EQ(f.textAt(7, 5, 28), std::string(28, '.'));
}

} // namespace
} // namespace barnvent
