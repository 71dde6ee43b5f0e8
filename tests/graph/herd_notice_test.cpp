// A herd whose heat at the inside temperature leaves the lines unfit to design from: the graph
// says what is wrong in the intersection's place and keeps every number as computed.
#include "graph/graph_model.h"
#include "graph/herd_check.h"
#include "graph/intersection_text.h"
#include "graph/plot_frame.h"
#include "graph_fixture.h"
#include "physics/moist_air.h"
#include "pixels/font8x8.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace barnvent {
namespace {

using Problems = std::vector<HerdProblem>;

struct HerdCase {
    const char* what;
    double sensibleW;
    double latentW;
    Problems expected;
};

TEST(HerdNotice, NamesEachProblemOfTheHerdAtTheInsideTemperature) {
    const double notANumber = std::numeric_limits<double>::quiet_NaN();
    const HerdCase cases[] = {
        {"sensible and latent heat", 38800, 36900, {}},
        {"a trace of water", 38800, 1e-9, {}},
        {"latent heat below zero", 38800, -2200, {HerdProblem::latentHeatBelowZero}},
        {"no latent heat", 38800, 0, {HerdProblem::moistureNotAboveZero}},
        {"latent heat not a number", 38800, notANumber, {HerdProblem::moistureNotAboveZero}},
        {"sensible heat below zero", -100, 36900, {HerdProblem::sensibleHeatBelowZero}},
        {"no sensible heat", 0, 36900, {}},
        {"both below zero", -100, -1, {HerdProblem::latentHeatBelowZero, HerdProblem::sensibleHeatBelowZero}},
        {"no water, sensible below zero",
         -100,
         0,
         {HerdProblem::moistureNotAboveZero, HerdProblem::sensibleHeatBelowZero}},
    };
    for (const HerdCase& c : cases) {
        Scenario barn = workedDairyBarn();
        barn.herd = constantHerd(c.sensibleW, c.latentW);
        EXPECT_EQ(computeGraph(barn).herdProblems, c.expected) << c.what;
    }
}

// 100 pigs of the 20 kg class at 25 C inside, 75 % and 3000 ppm, in the worked barn: the class's
// latent heat per kg is below zero above about 17.7 C.
Scenario twentyKgPigBarn() {
    Scenario s = workedDairyBarn();
    s.insideTemp = 25;
    s.insideVapourPressure = saturationPressure(s.insideTemp) * s.insideRH;
    s.insideHumidityRatio = humidityRatio(s.insideVapourPressure, s.airPressure);
    s.insideAirDensity = moistAirDensity(s.insideTemp, s.insideHumidityRatio, s.airPressure);
    s.animalKind = AnimalKind::swine;
    const double herdMass = 100 * 20.0; // kg
    for (HeatKind kind : allHeatKinds) {
        const HeatPolynomial perKg = s.heatCoefficients.polynomial(kind, AnimalSlot::swine20kg);
        s.herd[kind] = {herdMass * perKg.a, herdMass * perKg.b, herdMass * perKg.c};
    }
    return s;
}

TEST(HerdNotice, TheTwentyKgPigsLatentHeatBelowZeroKeepsItsNumbers) {
    const GraphModel graph = computeGraph(twentyKgPigBarn());
    // Worked out by hand: 2000 kg x (1.81 - 0.0674 x 25 - 0.00197 x 625) W/kg.
    EXPECT_NEAR(graph.herdHeat.panelLatentHeat, -2212.5, 0.1);
    EXPECT_NEAR(graph.herdHeat.moistureProduction, -0.00090, 0.000005);
    EXPECT_NEAR(graph.herdHeat.panelSensibleHeat, 3080, 0.1);
    EXPECT_EQ(graph.herdProblems, Problems{HerdProblem::latentHeatBelowZero});
    // The moisture line is drawn from the negative production: it lies below the plot.
    ASSERT_FALSE(graph.moistureLine.empty());
    EXPECT_LT(graph.moistureLine.front().fromFlow, 0);
    EXPECT_GT(graph.moistureLine.front().from.y, 124);
}

// Every pixel of the cell at (col, row) is the glyph of `ch`.
bool cellShowsGlyph(const GraphFixture& f, int col, int row, char ch) {
    const Glyph& glyph = glyphFor(static_cast<std::uint8_t>(ch));
    for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
            const bool lit = ((glyph[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1U) != 0;
            if (f.bitmap().lit((col - 1) * 8 + dx, (row - 1) * 8 + dy) != lit) return false;
        }
    }
    return true;
}

TEST(HerdNotice, TheGraphOfTheTwentyKgPigsSaysTheirLatentHeatIsBelowZero) {
    GraphFixture f("n");
    f.scenario() = twentyKgPigBarn();
    drawWholeGraph(f);
    EXPECT_EQ(f.textAt(6, 3, 30), ". At T(IN) the Herd's:       .");
    EXPECT_EQ(f.textAt(6, 4, 30), ". Latent Heat Is Below Zero  .");
    EXPECT_EQ(f.textAt(6, 5, 30).substr(0, 2), "..");
    EXPECT_EQ(f.textAt(7, 3, 28).find("Intersect"), std::string::npos);
    const std::string row3 = " At T(IN) the Herd's:";
    for (std::size_t i = 0; i < row3.size(); ++i)
        EXPECT_TRUE(cellShowsGlyph(f, 7 + static_cast<int>(i), 3, row3[i])) << "column " << 7 + i;
    // The notice's blanks clear the grid line at y = 28 beneath row 4, as far as column 34 (the
    // temperature line's label clears columns 36 to 41).
    EXPECT_FALSE(f.bitmap().lit(270, 28));
    EXPECT_TRUE(f.bitmap().lit(340, 28));
    // The panel keeps the numbers as computed.
    EXPECT_EQ(f.textAt(55, 23, 23), "  n) Latent:       -2.2");
    EXPECT_EQ(f.textAt(55, 25, 23), "  p) Moisture: -0.00090");
}

TEST(HerdNotice, TwoProblemsStandOnTheRowsBelowTheHeading) {
    GraphFixture f;
    drawPlotFrame(f.session);
    GraphModel graph = computeGraph(workedDairyBarn());
    ASSERT_TRUE(graph.intersection.has_value()); // the crossing's text would fill rows 3 to 6
    graph.herdProblems = {HerdProblem::moistureNotAboveZero, HerdProblem::sensibleHeatBelowZero};
    drawIntersectionText(f.console, graph);
    EXPECT_EQ(f.textAt(7, 3, 28), " At T(IN) the Herd's:       ");
    EXPECT_EQ(f.textAt(7, 4, 28), " Moisture Is Not Above Zero ");
    EXPECT_EQ(f.textAt(7, 5, 28), " Sensible Heat Is Below Zero");
    EXPECT_EQ(f.textAt(7, 6, 28), std::string(28, '.'));
}

} // namespace
} // namespace barnvent
