#include "animals/herd_reductions.h"

#include "physics/moist_air.h"

namespace barnvent {

namespace {

// Cows and hens are scaled to the herd through the exponent of the mass ratio to a reference
// animal of their kind.
constexpr double cowReferenceMass = 500; // kg
constexpr double henReferenceMass = 1.8; // kg
constexpr double massRatioExponent = 0.734;

// The mass ratio to the reference animal raised to the exponent. The power goes through a
// logarithm, so a herd without body mass (a mean mass of zero or less, which the herd screens
// refuse) counts as no body mass at all instead of reaching it.
double scaledMassRatio(double mass, double referenceMass) {
    if (!(mass > 0)) return 0;
    return power(mass / referenceMass, massRatioExponent);
}

// Every heat kind and term of one slot times the same herd scale.
void scaleSlotToHerd(Scenario& scenario, AnimalSlot slot, double herdScale) {
    for (HeatKind kind : allHeatKinds) {
        for (Term term : allTerms) {
            scenario.herd[kind][term] = herdScale * scenario.heatCoefficients.at(kind, term, slot);
        }
    }
}

} // namespace

void computeDairyHerdPolynomials(Scenario& scenario) {
    scenario.heatCoefficients.sumTotal(AnimalSlot::dairyCows);
    const double herdScale =
        (scaledMassRatio(scenario.cowMass, cowReferenceMass) * cowReferenceMass) * scenario.cowCount;
    scaleSlotToHerd(scenario, AnimalSlot::dairyCows, herdScale);
}

void computeSwineHerdPolynomials(Scenario& scenario) {
    for (int swineClass = 0; swineClass < swineClassCount; ++swineClass) {
        scenario.heatCoefficients.sumTotal(swineClassSlot(swineClass));
    }
    // Swine coefficients are per kg of body mass, so each class counts linearly with its nominal
    // mass; the classes are added from the 20 kg class up.
    const auto classTerm = [&scenario](HeatKind kind, Term term, int swineClass) {
        const auto index = static_cast<std::size_t>(swineClass);
        return (swineClassMass[index] * scenario.pigsPerClass[index]) *
               scenario.heatCoefficients.at(kind, term, swineClassSlot(swineClass));
    };
    for (Term term : allTerms) {
        for (HeatKind kind : allHeatKinds) {
            double sum = classTerm(kind, term, 0);
            for (int swineClass = 1; swineClass < swineClassCount; ++swineClass) {
                sum += classTerm(kind, term, swineClass);
            }
            scenario.herd[kind][term] = sum;
        }
    }
}

void computeHenHerdPolynomials(Scenario& scenario) {
    scenario.heatCoefficients.sumTotal(AnimalSlot::layingHens);
    const double herdScale =
        (henReferenceMass * scenario.henCount) * scaledMassRatio(scenario.henMass, henReferenceMass);
    scaleSlotToHerd(scenario, AnimalSlot::layingHens, herdScale);
}

void computeOtherHerdPolynomials(Scenario& scenario) {
    // Slot 10 already holds the heat of the whole population: it is copied, not scaled.
    HeatCoefficientTable& table = scenario.heatCoefficients;
    table.sumTotal(AnimalSlot::otherAnimals);
    for (HeatKind kind : allHeatKinds) {
        scenario.herd[kind] = table.polynomial(kind, AnimalSlot::otherAnimals);
    }
}

void computePigTotals(Scenario& scenario) {
    double count = scenario.pigsPerClass[0];
    double classMassSum = swineClassMass[0] * scenario.pigsPerClass[0];
    for (std::size_t index = 1; index < scenario.pigsPerClass.size(); ++index) {
        count += scenario.pigsPerClass[index];
        classMassSum += swineClassMass[index] * scenario.pigsPerClass[index];
    }
    scenario.pigCount = count;
    // Counts that add up to zero (all classes empty, or signs that cancel) have no mean mass.
    scenario.pigMass = count != 0 ? classMassSum / count : 0;
}

} // namespace barnvent
