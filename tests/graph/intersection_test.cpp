#include "graph/axis_scale.h"
#include "graph/control_flows.h"
#include "graph/graph_steps.h"
#include "graph/intersection_search.h"
#include "graph_fixture.h"

#include <cmath>
#include <gtest/gtest.h>

namespace barnvent {
namespace {

// The scenario as the three lines leave it for the search.
Scenario linesDrawn(Scenario s) {
    scaleAxes(s);
    computePanelTotalHeat(s);
    computeMoistureValues(s);
    computePanelSensibleHeat(s);
    return s;
}

TEST(IntersectionSearch, TheWorkedDairyBarnStopsAtEightPointSixFourDegrees) {
    const Scenario s = linesDrawn(workedDairyBarn());
    ASSERT_EQ(s.graph.tempAxisMin, -25);
    ASSERT_EQ(s.graph.tempAxisMax, 15);
    ASSERT_DOUBLE_EQ(s.graph.flowAxisMax, 6.5);
    EXPECT_NEAR(s.graph.panelSensibleHeat, 38800, 100);
    EXPECT_NEAR(s.graph.moistureProduction, 0.0150, 0.0001);
    EXPECT_NEAR(s.insideAirDensity, 1.18, 0.005);

    const IntersectionSearch search = searchIntersection(s);
    EXPECT_TRUE(search.found);
    EXPECT_NEAR(search.outdoorTemp, 8.64, 1e-9);
    EXPECT_NEAR(search.moistureFlow, 1.86, 0.005);
    EXPECT_NEAR(search.temperatureFlow, 1.86, 0.005);
    EXPECT_LT(std::fabs(search.moistureFlow - search.temperatureFlow), 0.001);
    // -25 to 9 in whole degrees, back to 8.8 and 8.6, forward to 8.64.
    EXPECT_EQ(search.pointsEvaluated, 35 + 2 + 1);
    EXPECT_NEAR(search.searchStep, -0.008, 1e-12); // the sides changed again at 8.64
}

TEST(IntersectionSearch, FlowsWithinTheToleranceAtAWholeDegreeStopWithoutTurning) {
    Scenario s = linesDrawn(workedDairyBarn());
    // Moves the temperature line onto the moisture line at -20 C.
    const double gap = *moistureFlow(s, -20) - *temperatureFlow(s, -20);
    s.supplementalHeat = gap * s.insideAirDensity * 1006 * 40;
    ASSERT_LT(std::fabs(*moistureFlow(s, -20) - *temperatureFlow(s, -20)), 1e-9);
    const IntersectionSearch search = searchIntersection(s);
    EXPECT_TRUE(search.found);
    EXPECT_EQ(search.outdoorTemp, -20);
    EXPECT_EQ(search.pointsEvaluated, 6);
    EXPECT_EQ(search.searchStep, 1);
}

TEST(IntersectionSearch, AMoistureLineAboveTheTemperatureLineAcrossThePlotDoesNotIntersect) {
    Scenario barn = workedDairyBarn();
    barn.shellUA = 100000; // the temperature line lies below zero
    const Scenario s = linesDrawn(barn);
    ASSERT_LT(*moistureFlow(s, 15), s.graph.flowAxisMax);
    const IntersectionSearch search = searchIntersection(s);
    EXPECT_FALSE(search.found);
    EXPECT_EQ(search.outdoorTemp, 16);
    EXPECT_EQ(search.pointsEvaluated, 41);
}

TEST(IntersectionSearch, AFlowAboveTheTopEndsTheSearchBeforeACrossingFurtherOn) {
    Scenario s = linesDrawn(workedDairyBarn());
    s.graph.flowAxisMax = 1.5; // the crossing at 1.86 m3/s lies above this plot
    const IntersectionSearch search = searchIntersection(s);
    EXPECT_FALSE(search.found);
    EXPECT_GT(search.moistureFlow, 1.5);
    EXPECT_LT(search.outdoorTemp, 8);
}

TEST(IntersectionSearch, AMoistureLineBelowAtEveryLowerTemperatureStopsFortyDegreesLeftOfThePlot) {
    Scenario barn = workedDairyBarn();
    barn.herd.herdLatentPoly = {}; // no water: the moisture line lies at zero
    barn.shellUA = 0;
    barn.perimeterLoss = 0; // and the temperature line above it everywhere
    const Scenario s = linesDrawn(barn);
    const IntersectionSearch search = searchIntersection(s);
    EXPECT_FALSE(search.found);
    EXPECT_LT(search.outdoorTemp, s.graph.tempAxisMin - searchReachLeftOfPlot);
    EXPECT_GT(search.outdoorTemp, s.graph.tempAxisMin - searchReachLeftOfPlot - 0.21);
    EXPECT_EQ(search.searchStep, -0.2);
    EXPECT_LT(search.pointsEvaluated, 205);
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
    scaleAxes(s);
    computeMoistureValues(s);
    s.graph.moistureProduction = -0.1;
    const double belowZero = *moistureFlow(s, -1e-9);
    const double atZero = *moistureFlow(s, 0);
    ASSERT_GT(belowZero - atZero, 0.005);
    s.graph.panelSensibleHeat = (belowZero + atZero) / 2 * s.insideAirDensity * 1006 * s.insideTemp;
    s.graph.flowAxisMax = 1000;
    const IntersectionSearch search = searchIntersection(s);
    EXPECT_FALSE(search.found);
    EXPECT_EQ(search.pointsEvaluated, maxSearchPoints);
    EXPECT_NEAR(search.outdoorTemp, 0, 1e-9);
}

TEST(IntersectionSearch, AnUndefinedFlowMeansNoIntersection) {
    Scenario barn = workedDairyBarn();
    barn.insideRH = 0;
    barn.outsideRH = 0;
    const IntersectionSearch search = searchIntersection(linesDrawn(barn));
    EXPECT_FALSE(search.found);
    EXPECT_EQ(search.pointsEvaluated, 1);
}

TEST(FindIntersection, WritesTheFlowAndTemperatureOfTheCrossing) {
    GraphFixture f;
    drawPlotFrame(f.session);
    f.scenario() = linesDrawn(workedDairyBarn());
    findIntersection(f.session);
    EXPECT_TRUE(f.graph().intersectionFound);
    EXPECT_NEAR(f.graph().outdoorTemp, 8.64, 1e-9);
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
    f.scenario() = linesDrawn(barn);
    findIntersection(f.session);
    EXPECT_FALSE(f.graph().intersectionFound);
    EXPECT_EQ(f.textAt(6, 3, 30), ". Moisture/Temperature Lines .");
    EXPECT_EQ(f.textAt(6, 4, 30), ". Do Not Intersect           .");
    EXPECT_EQ(f.textAt(7, 5, 28), std::string(28, '.'));
}

} // namespace
} // namespace barnvent
