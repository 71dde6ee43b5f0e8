#pragma once

#include "graph/graph_model.h"
#include "tests/support/screen_fixture.h"

#include <string>
#include <string_view>

namespace barnvent {

// A session over a scripted keyboard whose scenario each graph test fills itself.
struct GraphFixture : SessionFixture {
    explicit GraphFixture(std::string_view keys = "", GraphicsSupport support = GraphicsSupport::available)
        : SessionFixture(keys, StartWith::emptyScenario, support) {}

    const Bitmap& bitmap() const { return graphics.bitmap(); }

    // The text written on the graphics screen from (col, row), count cells of it; a cell that does
    // not show a written character reads as '.'.
    std::string textAt(int col, int row, int count) const;
};

// The barn of the worked example: the default dairy herd (70 cows of 550 kg), 20 C and 75 % inside,
// 3000 ppm, 60 % outside at sea level, shell and perimeter losing 1200 W/K together, no supplemental
// heat.
Scenario workedDairyBarn();

// A plain barn, with round numbers for checking a flow by hand: 20 C and 60 % inside, 80 % outside,
// at sea level (101.325 kPa) with air of 1.2 kg/m3 inside, 3000 ppm of CO2 inside against 340
// outside; no losses, no supplemental heat and no herd.
Scenario plainBarn();

// The herd polynomials of a herd of the worked example's 550 kg cows, worked out by hand.
HerdHeatPolynomials dairyHerdOf(double cows);

// A herd whose heat production is the same at every temperature.
HerdHeatPolynomials constantHerd(double sensibleW, double latentW);

// Runs every step of one graph on the fixture's session, in the graph phase's order, and returns
// the graph it drew.
GraphModel drawWholeGraph(GraphFixture& f);

// A graph with the given axes (40 degrees wide from tempAxisMin) and nothing else on it.
GraphModel graphOnAxes(double tempAxisMin, double flowAxisMax);

} // namespace barnvent
