// The default herds' heat production per animal at 20 C beside the CIGR (2002) figures, and the
// carbon-dioxide rule beside CIGR's. Each case prints our value, the reference and the difference,
// so `ctest -R HerdReference -V` reproduces the validation tables.
#include "animals/herd_reductions.h"
#include "graph/control_flows.h"
#include "graph/graph_model.h"
#include "physics/moist_air.h"
#include "scenario/scenario.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <optional>

namespace barnvent {
namespace {

constexpr double referenceTemp = 20; // C

double totalHeatAt20(const Scenario& scenario) {
    const HeatPolynomial& total = scenario.herd.herdTotalPoly;
    return quadratic(total.a, total.b, total.c, referenceTemp);
}

Scenario defaults() {
    Scenario scenario;
    setScenarioDefaults(scenario);
    setHeatCoefficientDefaults(scenario);
    return scenario;
}

struct Comparison {
    const char* what;
    double ours;
    double expectedOurs; // our own figure, pinned so a mistyped coefficient fails
    double reference;
};

void report(const Comparison& c) {
    const double differencePercent = (c.ours - c.reference) / c.reference * 100;
    std::printf("%-44s ours %9.1f  CIGR %9.1f  difference %+6.1f %%\n", c.what, c.ours, c.reference,
                differencePercent);
    EXPECT_NEAR(c.ours, c.expectedOurs, std::fabs(c.expectedOurs) * 0.002) << c.what;
}

TEST(HerdReference, TotalHeatPerAnimalAt20C) {
    Scenario cow = defaults();
    cow.cowCount = 1; // one 550 kg cow
    computeDairyHerdPolynomials(cow);
    // CIGR 2002: 5.6 m^0.75 W for maintenance (about 636 W), about 1186 W at 25 kg milk a day.
    const double cigrCowMaintenance = 5.6 * std::pow(550.0, 0.75);
    report({"dairy cow 550 kg, W (against maintenance)", totalHeatAt20(cow), 1081.8, cigrCowMaintenance});
    report({"dairy cow 550 kg, W (against 25 kg milk)", totalHeatAt20(cow), 1081.8, 1186});

    Scenario hen = defaults();
    hen.henCount = 1;
    computeHenHerdPolynomials(hen);
    report({"laying hen 1.8 kg, W", totalHeatAt20(hen), 12.0, 11});

    Scenario pig = defaults();
    pig.pigsPerClass.fill(0);
    pig.pigsPerClass[2] = 1; // one pig of the 60 kg class
    computeSwineHerdPolynomials(pig);
    report({"finishing pig 60 kg, W (3 x maintenance feed)", totalHeatAt20(pig), 144.0, 187});
}

// The herd's carbon dioxide in litres an hour for each kW of its total heat, as the graph's CO2
// line has it: the line's flow carries away what the herd gives off, at the difference between
// the inside and outside levels (L of the gas in each m3 of air).
double litresPerHourPerKwOf(double flow, double totalHeat, double insideCO2, double outsideCO2) {
    constexpr double litresPerCubicMetre = 1000;
    constexpr double secondsPerHour = 3600;
    const double litresPerSecond = flow * (insideCO2 - outsideCO2) * litresPerCubicMetre;
    return litresPerSecond * secondsPerHour / (totalHeat / 1000);
}

TEST(HerdReference, CarbonDioxideRule) {
    // barnvent's rule, from its CO2 flow for 1 kW of total heat at 1000 ppm above the outside air.
    const std::optional<double> flowPerKw = co2Flow(1000, 0.00134, 0.00034);
    ASSERT_TRUE(flowPerKw);
    const double litresPerHourPerKw = litresPerHourPerKwOf(*flowPerKw, 1000, 0.00134, 0.00034);
    report({"CO2 production, L/h per kW of total heat", litresPerHourPerKw, 146.3, 185});
    // The CO2 line's air flow is proportional to the production: this much less air than CIGR's.
    const double lessAirPercent = (1 - litresPerHourPerKw / 185) * 100;
    std::printf("CO2 control air flow against CIGR's rule: %.1f %% less\n", lessAirPercent);
    EXPECT_NEAR(lessAirPercent, 20.9, 0.1);

    // The default dairy herd's graph draws its CO2 line by the same rule, from the panel's total heat.
    Scenario cows = defaults();
    cows.animalKind = AnimalKind::dairyCows;
    cows.insideTemp = 20;
    cows.insideRH = 0.75;
    cows.insideCO2 = 0.003;
    computeDairyHerdPolynomials(cows);
    const GraphModel graph = computeGraph(cows);
    ASSERT_TRUE(graph.co2Line);
    EXPECT_NEAR(graph.herdHeat.panelTotalHeat, 75.7e3, 0.05e3);
    EXPECT_NEAR(litresPerHourPerKwOf(graph.co2Line->flow, graph.herdHeat.panelTotalHeat, cows.insideCO2,
                                     cows.outsideCO2),
                litresPerHourPerKw, 1e-9 * litresPerHourPerKw);
}

} // namespace
} // namespace barnvent
