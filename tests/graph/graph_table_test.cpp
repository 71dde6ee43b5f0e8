// The table of a graph's flows, as barnvent-render and the page write it.

#include "graph/graph_table.h"
#include "graph_fixture.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace barnvent {
namespace {

std::vector<std::string> rowsOf(const std::string& csv) {
    std::vector<std::string> rows;
    std::istringstream lines(csv);
    for (std::string row; std::getline(lines, row);) rows.push_back(row);
    return rows;
}

// A barn at 20 C inside whose losses of 1000 W/K leave its 9999.64 W of heat 0.36 W short at 10 C
// outside (a rise of 10 K): the flow that holds the temperature there is
// -0.36 W / (1.2 kg/m3 x 1006 J/(kg K) x 10 K) = -0.0000298 m3/s, which rounds to no flow at all.
// At 9 C the heat is 1000.36 W short: -1000.36 / (1.2 x 1006 x 11) = -0.0753 m3/s; at -20 C,
// 30000.36 W short: -30000.36 / (1.2 x 1006 x 40) = -0.6213 m3/s.
GraphModel barnJustShortOfHeatAtTenDegrees(double co2Flow) {
    GraphModel graph = graphOnAxes(-20, 1);
    graph.flows.insideTemp = 20;
    graph.flows.insideAirDensity = 1.2;
    graph.flows.heatLossPerKelvin = 1000;
    graph.flows.heatGain = 9999.64;
    graph.co2Line = CO2Line{.flow = co2Flow};
    return graph;
}

TEST(GraphTable, AFlowThatRoundsToZeroIsWrittenWithoutAMinusSign) {
    const std::vector<std::string> rows = rowsOf(graphTableCsv(barnJustShortOfHeatAtTenDegrees(-0.00002)));
    ASSERT_EQ(rows.size(), 42U);
    // The rows for -20 C to 20 C follow the header: 10 C is row 31, 9 C row 30.
    EXPECT_EQ(rows[31], "10,0.0000,,0.0000,");
    EXPECT_EQ(rows[30], "9,-0.0753,,0.0000,");
}

TEST(GraphTable, TheCarbonDioxideFlowKeepsItsSignOnlyWhereItShowsADigit) {
    const struct {
        double flow;
        const char* field;
    } cases[] = {
        {-0.00004999, "0.0000"}, {-0.0000001, "0.0000"}, {-0.0, "0.0000"},       {0.0, "0.0000"},
        {-0.00005, "-0.0001"},   {-0.00012, "-0.0001"},  {0.00004999, "0.0000"}, {0.00005, "0.0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flow);
        const std::vector<std::string> rows = rowsOf(graphTableCsv(barnJustShortOfHeatAtTenDegrees(c.flow)));
        ASSERT_EQ(rows.size(), 42U);
        EXPECT_EQ(rows[1], std::string("-20,-0.6213,,") + c.field + ",");
    }
}

} // namespace
} // namespace barnvent
