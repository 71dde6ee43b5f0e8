#include "scenario/heat_coefficients.h"
#include "scenario/scenario.h"

#include <array>

namespace barnvent {

namespace {

// The air pressure at elevation 0, kPa: what the barometric relation gives at sea level.
constexpr double seaLevelAirPressure = 101.325;

struct SlotDefaults {
    AnimalSlot slot = AnimalSlot::dairyCows;
    HeatPolynomial sensible;
    HeatPolynomial latent;
};

constexpr std::array<SlotDefaults, 10> coefficientDefaults{{
    {AnimalSlot::dairyCows, {1.8603, -0.03074, -0.0005268}, {0.521481, 0.0115591, 0.000575092}},
    {AnimalSlot::swine20kg, {4.74, -0.078, -0.002}, {1.81, -0.0674, -0.00197}},
    {AnimalSlot::swine40kg, {3.43, -0.0906, -0.0000714}, {1.07, -0.0194, 0.00207}},
    {AnimalSlot::swine60kg, {2.84, -0.0766, 0}, {0.96, -0.0334, 0.002}},
    {AnimalSlot::swine80kg, {2.51, -0.06686, 0}, {0.76, -0.0189, 0.00135}},
    {AnimalSlot::swine100kg, {2.305, -0.06925, 0.0003214}, {0.655, -0.0106, 0.000965}},
    {AnimalSlot::swine140kg, {2.109, -0.0654, 0.00045}, {0.511, -0.005, 0.00055}},
    {AnimalSlot::swine180kg, {1.983, -0.06142, 0.00055}, {0.487, -0.0187, 0.000807}},
    {AnimalSlot::layingHens, {5.75029, -0.084212, 0.000423114}, {1.25463, 0.0588106, 0}},
    {AnimalSlot::otherAnimals, {1, 0, 0}, {1, 0, 0}},
}};

} // namespace

void setScenarioDefaults(Scenario& scenario) {
    scenario.outsideRH = 0.8;
    scenario.outsideCO2 = 0.00034;
    scenario.elevation = 0;
    scenario.airPressure = seaLevelAirPressure;
    scenario.supplementalHeat = 0;
    scenario.cowCount = 70;
    scenario.cowMass = 550;
    scenario.pigsPerClass.fill(10);
    scenario.henCount = 20000;
    scenario.henMass = 1.8;
}

void setHeatCoefficientDefaults(Scenario& scenario) {
    HeatCoefficientTable& table = scenario.heatCoefficients;
    for (const SlotDefaults& defaults : coefficientDefaults) {
        for (Term term : allTerms) {
            table.at(HeatKind::sensible, term, defaults.slot) = defaults.sensible[term];
            table.at(HeatKind::latent, term, defaults.slot) = defaults.latent[term];
        }
    }
    for (const SlotDefaults& defaults : coefficientDefaults) table.sumTotal(defaults.slot);
}

} // namespace barnvent
