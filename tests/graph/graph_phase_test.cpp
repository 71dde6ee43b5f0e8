#include "graph_fixture.h"
#include "physics/moist_air.h"
#include "pixels/font8x8.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace barnvent {
namespace {

// Everything written on the graphics screen, row by row.
std::string screenText(const GraphFixture& f) {
    std::string text;
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col) {
            const std::uint8_t ch = f.graphics.textAt(col, row);
            text += ch == 0 ? ' ' : static_cast<char>(ch);
        }
        text += '\n';
    }
    return text;
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Lines never reach right of the plot or below it: every pixel there is the glyph of the
// character written in its cell, or dark where nothing was written.
void expectLinesClipped(const GraphFixture& f, const std::string& what) {
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            if (x <= 362 && y <= 124) continue;
            const Glyph& glyph = glyphFor(f.graphics.textAt(x / 8 + 1, y / 8 + 1));
            const bool glyphLit = ((glyph[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1U) != 0;
            ASSERT_EQ(f.bitmap().lit(x, y), glyphLit) << what << " at " << x << "," << y;
        }
    }
}

TEST(GraphPhase, TheWorkedDairyBarnShowsAllThreeLinesTheCrossingAndThePanel) {
    GraphFixture f("n");
    f.scenario() = workedDairyBarn();
    drawWholeGraph(f);
    const std::string text = screenText(f);
    EXPECT_TRUE(contains(text, " CO2: ")) << text;
    EXPECT_TRUE(contains(text, " H2O "));
    EXPECT_TRUE(contains(text, " TEMP "));
    EXPECT_TRUE(contains(text, "   1.86 CMS            "));
    EXPECT_TRUE(contains(text, "   8.64 C Outdoors     "));
    EXPECT_TRUE(contains(text, "Do You Wish to Change Conditions <y/n>?"));
    EXPECT_FALSE(contains(text, "*"));
    expectLinesClipped(f, "worked barn");
    EXPECT_EQ(f.session.answerKey, 'n');
    EXPECT_TRUE(f.graphics.shown());
}

TEST(GraphPhase, ATinyHerdStillGetsAGraphOnHalfACubicMetre) {
    GraphFixture f("n");
    f.scenario() = workedDairyBarn();
    f.scenario().cowCount = 0;
    f.scenario().herd = dairyHerdOf(f.scenario().cowCount);
    EXPECT_EQ(drawWholeGraph(f).axes.flowAxisMax, 0.5);
    EXPECT_EQ(f.textAt(1, 1, 5), "0.500");
    EXPECT_EQ(f.textAt(1, 16, 5), "0.000");
    EXPECT_EQ(f.textAt(55, 22, 23), "  m) Sensible:      0.0");
}

TEST(GraphPhase, EqualCarbonDioxideLevelsLeaveOutOnlyThatLine) {
    GraphFixture f("n");
    f.scenario() = workedDairyBarn();
    f.scenario().insideCO2 = f.scenario().outsideCO2;
    drawWholeGraph(f);
    const std::string text = screenText(f);
    EXPECT_FALSE(contains(text, "CO2: "));
    EXPECT_TRUE(contains(text, "   8.64 C Outdoors     "));
    EXPECT_EQ(f.textAt(55, 9, 23), "  f) CO2 inside:    340");
    EXPECT_EQ(f.textAt(55, 24, 23), "  o) Total:        75.7");
}

TEST(GraphPhase, NoHumidityDifferenceLeavesOutTheMoistureLineAndTheCrossing) {
    GraphFixture f("n");
    f.scenario() = workedDairyBarn();
    f.scenario().insideRH = 0;
    f.scenario().outsideRH = 0;
    drawWholeGraph(f);
    EXPECT_EQ(f.textAt(7, 4, 28), " Do Not Intersect           ");
    EXPECT_EQ(f.textAt(15, 12, 5), " H2O ");
    EXPECT_EQ(f.textAt(55, 25, 23), "  p) Moisture:  0.01499");
}

struct AbsurdCase {
    std::string what;
    std::function<void(Scenario&)> change;
};

TEST(GraphPhase, AbsurdInputsNeverPutNanOrInfOnTheScreenNorLinesOffThePlot) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<AbsurdCase> cases{
        {"huge inside temperature", [](Scenario& s) { s.insideTemp = 1e300; }},
        {"inside temperature beyond the precision of the axis", [](Scenario& s) { s.insideTemp = 1e17; }},
        {"very cold inside", [](Scenario& s) { s.insideTemp = -1e300; }},
        {"absolute zero inside", [](Scenario& s) { s.insideTemp = -kelvinOffset; }},
        {"no air density", [](Scenario& s) { s.insideAirDensity = 0; }},
        {"negative air density", [](Scenario& s) { s.insideAirDensity = -1.2; }},
        {"air density not a number", [&](Scenario& s) { s.insideAirDensity = nan; }},
        {"no air pressure", [](Scenario& s) { s.airPressure = 0; }},
        {"a herd whose heat is not a number", [&](Scenario& s) { s.herd = constantHerd(nan, nan); }},
        {"a gigantic herd", [](Scenario& s) { s.herd = constantHerd(1e300, 1e300); }},
        {"outside humidity far beyond saturation", [](Scenario& s) { s.outsideRH = 1e9; }},
        {"negative inside humidity", [](Scenario& s) { s.insideRH = -5; }},
        {"huge building losses", [](Scenario& s) { s.shellUA = 1e308; }},
        {"huge negative supplemental heat", [](Scenario& s) { s.supplementalHeat = -1e300; }},
        {"carbon dioxide levels a hair apart", [](Scenario& s) { s.outsideCO2 = s.insideCO2 - 1e-300; }},
        {"inside carbon dioxide below the outside", [](Scenario& s) { s.insideCO2 = 0; }},
    };
    for (const AbsurdCase& c : cases) {
        GraphFixture f("n");
        f.scenario() = workedDairyBarn();
        c.change(f.scenario());
        drawWholeGraph(f);
        const std::string text = screenText(f);
        for (const char* word : {"nan", "NAN", "inf", "INF"})
            EXPECT_FALSE(contains(text, word)) << c.what << "\n" << text;
        expectLinesClipped(f, c.what);
        EXPECT_EQ(f.session.answerKey, 'n') << c.what;
        EXPECT_TRUE(contains(text, "Do You Wish to Change Conditions <y/n>?")) << c.what;
    }
}

} // namespace
} // namespace barnvent
