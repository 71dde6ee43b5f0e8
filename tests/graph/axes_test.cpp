#include "graph/axis_labels.h"
#include "graph/axis_scale.h"
#include "graph/graph_model.h"
#include "graph/plot_frame.h"
#include "graph/plot_mapping.h"
#include "graph_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace barnvent {
namespace {

PlotAxes axesOf(const Scenario& s) {
    return computeGraph(s).axes;
}

struct TemperatureAxisCase {
    double insideTemp;
    double axisMin;
    double axisMax;
};

TEST(ScaleAxes, TheTemperatureAxisEndsAtTheLargestMultipleOfFiveBelowTheInsideTemperature) {
    const std::array<TemperatureAxisCase, 8> cases{{
        {20, -25, 15},
        {18.5, -25, 15},
        {15.5, -25, 15},
        {15, -30, 10},
        {0.1, -40, 0},
        {0, -45, -5},
        {-7, -50, -10},
        {-20, -65, -25},
    }};
    for (const TemperatureAxisCase& c : cases) {
        Scenario s = workedDairyBarn();
        s.insideTemp = c.insideTemp;
        const PlotAxes axes = axesOf(s);
        EXPECT_EQ(axes.tempAxisMin, c.axisMin) << c.insideTemp;
        EXPECT_EQ(axes.tempAxisMax, c.axisMax) << c.insideTemp;
    }
}

struct FlowAxisCase {
    double sensibleHeat; // W at the inside temperature
    double density;      // kg/m3
    double flowAxisMax;  // m3/s
};

TEST(ScaleAxes, TheFlowAxisCarriesTheSensibleHeatWithAFiveKelvinRiseCutToHalves) {
    const std::array<FlowAxisCase, 6> cases{{
        {60000, 1.2, 9.5},   // about 9.94
        {5000, 1.2, 0.5},    // about 0.828
        {62875, 1.25, 10},   // exactly 10
        {6287.5, 1.25, 1},   // exactly 1
        {6287.4, 1.25, 0.5}, // just below 1
        {60000, 0.8, 14.5},  // thinner air needs more of it
    }};
    for (const FlowAxisCase& c : cases) {
        Scenario s;
        s.insideTemp = 20;
        s.insideAirDensity = c.density;
        s.herd = constantHerd(c.sensibleHeat, 0);
        EXPECT_DOUBLE_EQ(axesOf(s).flowAxisMax, c.flowAxisMax) << c.sensibleHeat << " W at " << c.density;
    }
}

TEST(ScaleAxes, TheSensibleHeatIsTakenAtTheInsideTemperature) {
    Scenario s;
    s.insideTemp = 10;
    s.insideAirDensity = 1.2;
    s.herd.herdSensiblePoly = {1000, 2000, 300};  // 1000 + 20000 + 30000 W at 10 C
    EXPECT_DOUBLE_EQ(axesOf(s).flowAxisMax, 8.0); // 51 kW / 6036 W per m3/s = 8.45
}

TEST(ScaleAxes, AHerdTooSmallForHalfACubicMetreGetsTheMinimumScale) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::array<FlowAxisCase, 7> cases{{
        {3000, 1.2, 0.5},   // 0.497 cuts to 0
        {0, 1.2, 0.5},      // no sensible heat
        {-20000, 1.2, 0.5}, // more heat taken in than given off
        {60000, 0, 0.5},    // no air density
        {60000, -1.2, 0.5}, // a density that gives a negative scale
        {nan, 1.2, 0.5},
        {inf, 1.2, 0.5},
    }};
    for (const FlowAxisCase& c : cases) {
        Scenario s;
        s.insideTemp = 20;
        s.insideAirDensity = c.density;
        s.herd = constantHerd(c.sensibleHeat, 0);
        EXPECT_EQ(axesOf(s).flowAxisMax, minimumFlowAxisMax) << c.sensibleHeat << " W at " << c.density;
    }
}

TEST(ScaleAxes, FlowTickDecimalsFollowTheAxisTop) {
    EXPECT_EQ(flowTickDecimals(25.5), 1);
    EXPECT_EQ(flowTickDecimals(10), 1);
    EXPECT_EQ(flowTickDecimals(9.5), 2);
    EXPECT_EQ(flowTickDecimals(1), 2);
    EXPECT_EQ(flowTickDecimals(0.5), 3);
}

PlotAxes axes(double tempAxisMin, double flowAxisMax) {
    return PlotAxes{tempAxisMin, tempAxisMin + 40, flowAxisMax};
}

TEST(PixelMapping, PlacesTheAxisEndsOnThePlotEdgesAndRoundsHalvesAwayFromZero) {
    const PlotAxes g = axes(-25, 6.5);
    EXPECT_EQ(pixelX(g, -25), 42);
    EXPECT_EQ(pixelX(g, 15), 362);
    EXPECT_EQ(pixelX(g, -5), 202);
    EXPECT_EQ(pixelX(g, -25 + 1.0 / 16), 43); // 8 pixels per degree: half a pixel right
    EXPECT_EQ(pixelX(g, -25 - 1.0 / 16), 41); // half a pixel left
    EXPECT_EQ(pixelX(g, 16), 370);            // past the axis, clipped later
    EXPECT_EQ(pixelY(g, 0), 124);
    EXPECT_EQ(pixelY(g, 6.5), 4);
    EXPECT_EQ(pixelY(g, 6.5 / 240), 123);  // half a pixel up
    EXPECT_EQ(pixelY(g, -6.5 / 240), 125); // half a pixel down
    EXPECT_EQ(pixelY(g, 13), -116);
}

// The mapping rounds the position along the axis, halves away from zero, and then offsets it from
// the axis origin, saturating at the 32-bit range; checked against the library's rounding for
// positions near the plot, halfway cases, and positions around the ends of the 32-bit range.
TEST(PixelMapping, AgreesWithRoundingThePositionAndOffsettingItFromTheOrigin) {
    const auto expectedPixel = [](double origin, double offset) {
        const double whole = origin + std::round(offset);
        if (std::isnan(whole)) return std::numeric_limits<std::int32_t>::min();
        return static_cast<std::int32_t>(std::clamp(whole, -2147483648.0, 2147483647.0));
    };
    const PlotAxes g = axes(-25, 6.5);
    std::vector<double> fractions;
    for (int i = -4000; i <= 4000; ++i) fractions.push_back(i / 640.0); // every half pixel, and between
    for (int i = -3000; i <= 3000; ++i) fractions.push_back(i * 0.00137);
    for (const double big : {3.3e6, 6.7e6, 6.71088e6, 1.3e7, 1e9, 1e300}) {
        for (const double nudge : {-1.0, -0.5, 0.0, 0.5, 1.0}) {
            fractions.push_back(big + nudge / 320);
            fractions.push_back(-big + nudge / 320);
        }
    }
    for (const double fraction : fractions) {
        const double temperature = -25 + fraction * 40;
        const double flow = fraction * 6.5;
        ASSERT_EQ(pixelX(g, temperature), expectedPixel(42, (temperature + 25) / 40 * 320)) << temperature;
        ASSERT_EQ(pixelY(g, flow), expectedPixel(124, -(flow / 6.5 * 120))) << flow;
    }
}

TEST(PixelMapping, ValuesWithoutAPlaceOnThePlotGoFarOffIt) {
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const PlotAxes g = axes(-25, 6.5);
    EXPECT_EQ(pixelY(g, inf), lowest);
    EXPECT_EQ(pixelY(g, 1e300), lowest);
    EXPECT_EQ(pixelY(g, -1e300), highest);
    EXPECT_EQ(pixelY(g, -inf), highest);
    EXPECT_EQ(pixelY(g, nan), lowest);
    EXPECT_EQ(pixelX(g, 1e300), highest);
    EXPECT_EQ(pixelX(g, nan), lowest);
    EXPECT_EQ(pixelY(g, 6.5 * 1e7), 124 - 1'200'000'000); // far above, still exact
    EXPECT_EQ(pixelY(axes(-25, 0), 1), lowest);           // no flow scale
    PlotAxes noSpan = axes(-25, 6.5);
    noSpan.tempAxisMax = noSpan.tempAxisMin;
    EXPECT_EQ(pixelX(noSpan, -25), lowest);
    EXPECT_EQ(pixelX(g, -25 + 3e9 / 8), highest); // 3e9 pixels right of the axis origin
    EXPECT_EQ(pixelX(g, -25 - 3e9 / 8), lowest);
}

struct TickCase {
    double flowAxisMax;
    std::array<std::string, 6> ticks; // rows 1, 4, 7, 10, 13, 16
};

TEST(AxisLabels, FlowTicksRunFromTheTopDownToZeroWithTheAxisDecimals) {
    const std::array<TickCase, 6> cases{{
        {9.5, {" 9.50", " 7.60", " 5.70", " 3.80", " 1.90", " 0.00"}},
        {0.5, {"0.500", "0.400", "0.300", "0.200", "0.100", "0.000"}},
        {10, {" 10.0", "  8.0", "  6.0", "  4.0", "  2.0", "  0.0"}},
        {1, {" 1.00", " 0.80", " 0.60", " 0.40", " 0.20", " 0.00"}},
        {6.5, {" 6.50", " 5.20", " 3.90", " 2.60", " 1.30", " 0.00"}},
        // Ticks too wide for their field give up their decimal, not their digits.
        {18645.5, {"18646", "14916", "11187", " 7458", " 3729", "  0.0"}},
    }};
    for (const TickCase& c : cases) {
        GraphFixture f;
        drawPlotFrame(f.session);
        drawAxisLabels(f.console, graphOnAxes(-25, c.flowAxisMax));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(f.textAt(1, 3 * i + 1, 5), c.ticks[static_cast<std::size_t>(i)]);
    }
}

TEST(AxisLabels, ATinyHerdGetsTicksOfTheMinimumScale) {
    GraphFixture f;
    f.scenario() = workedDairyBarn();
    f.scenario().cowCount = 1;
    f.scenario().herd = dairyHerdOf(f.scenario().cowCount);
    drawPlotFrame(f.session);
    drawAxisLabels(f.console, computeGraph(f.scenario()));
    EXPECT_EQ(f.textAt(1, 1, 5), "0.500");
    EXPECT_EQ(f.textAt(1, 16, 5), "0.000");
}

TEST(AxisLabels, WritesTheTemperatureTicksAndBothTitles) {
    GraphFixture f;
    drawPlotFrame(f.session);
    drawAxisLabels(f.console, graphOnAxes(-25, 6.5));
    EXPECT_EQ(f.textAt(1, 17, 46), "   -25  -20  -15  -10   -5    0    5   10   15");
    // Each value ends in the column of its vertical grid line.
    for (int i = 0; i < 9; ++i) {
        const int gridX = 42 + 40 * i;
        EXPECT_EQ(gridX / 8 + 1, 6 + 5 * i);
    }
    EXPECT_EQ(f.textAt(1, 19, 39), std::string(12, ' ') + "OUTDOORS AIR TEMPERATURE, C");
    std::string vertical;
    for (int row = 2; row <= 15; ++row) vertical += f.textAt(48, row, 1);
    EXPECT_EQ(vertical, "AIR FLOW   CMS");
    EXPECT_EQ(f.textAt(48, 1, 1), ".");
    EXPECT_EQ(f.textAt(48, 16, 1), ".");
    EXPECT_EQ(f.console.cursorX(), 49);
    EXPECT_EQ(f.console.cursorY(), 15);
}

TEST(AxisLabels, TicksOfAnAxisBelowZero) {
    GraphFixture f;
    drawPlotFrame(f.session);
    f.scenario().insideTemp = -7;
    f.scenario().insideAirDensity = 1.3;
    f.scenario().herd = constantHerd(60000, 0);
    drawAxisLabels(f.console, computeGraph(f.scenario()));
    EXPECT_EQ(f.textAt(1, 17, 46), "   -50  -45  -40  -35  -30  -25  -20  -15  -10");
}

} // namespace
} // namespace barnvent
