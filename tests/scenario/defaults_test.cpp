#include "scenario/scenario.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

TEST(ScenarioDefaults, OutdoorAssumptionsAndHerds) {
    Scenario scenario;
    scenario.shellUA = 1234; // not a default: must stay
    setScenarioDefaults(scenario);
    EXPECT_EQ(scenario.outsideRH, 0.8);
    EXPECT_EQ(scenario.outsideCO2, 0.00034);
    EXPECT_EQ(scenario.elevation, 0);
    EXPECT_EQ(scenario.airPressure, 101.325);
    EXPECT_EQ(scenario.supplementalHeat, 0);
    EXPECT_EQ(scenario.cowCount, 70);
    EXPECT_EQ(scenario.cowMass, 550);
    for (double pigs : scenario.pigsPerClass) EXPECT_EQ(pigs, 10);
    EXPECT_EQ(scenario.henCount, 20000);
    EXPECT_EQ(scenario.henMass, 1.8);
    EXPECT_EQ(scenario.shellUA, 1234);
}

TEST(ScenarioDefaults, CoefficientTableHoldsSensibleLatentAndTheirSum) {
    Scenario scenario;
    setHeatCoefficientDefaults(scenario);
    const HeatCoefficientTable& table = scenario.heatCoefficients;
    struct Expected {
        AnimalSlot slot;
        HeatPolynomial sensible;
        HeatPolynomial latent;
    };
    const Expected rows[] = {
        {AnimalSlot::dairyCows, {1.8603, -0.03074, -0.0005268}, {0.521481, 0.0115591, 0.000575092}},
        {AnimalSlot::swine20kg, {4.74, -0.078, -0.002}, {1.81, -0.0674, -0.00197}},
        {AnimalSlot::swine100kg, {2.305, -0.06925, 0.0003214}, {0.655, -0.0106, 0.000965}},
        {AnimalSlot::swine180kg, {1.983, -0.06142, 0.00055}, {0.487, -0.0187, 0.000807}},
        {AnimalSlot::layingHens, {5.75029, -0.084212, 0.000423114}, {1.25463, 0.0588106, 0}},
        {AnimalSlot::otherAnimals, {1, 0, 0}, {1, 0, 0}},
    };
    for (const Expected& row : rows) {
        EXPECT_EQ(table.polynomial(HeatKind::sensible, row.slot), row.sensible) << static_cast<int>(row.slot);
        EXPECT_EQ(table.polynomial(HeatKind::latent, row.slot), row.latent) << static_cast<int>(row.slot);
    }
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        const auto animalSlot = static_cast<AnimalSlot>(slot);
        for (Term term : allTerms) {
            EXPECT_EQ(table.at(HeatKind::total, term, animalSlot),
                      table.at(HeatKind::sensible, term, animalSlot) +
                          table.at(HeatKind::latent, term, animalSlot))
                << "slot " << slot;
        }
    }
    EXPECT_EQ(table.at(HeatKind::total, Term::a, AnimalSlot::dairyCows), 1.8603 + 0.521481);
}

TEST(ScenarioDefaults, SwineClassesMapToTheirSlots) {
    EXPECT_EQ(swineClassSlot(0), AnimalSlot::swine20kg);
    EXPECT_EQ(swineClassSlot(6), AnimalSlot::swine180kg);
    EXPECT_EQ(swineClassMass[5], 140);
}

} // namespace
} // namespace barnvent
