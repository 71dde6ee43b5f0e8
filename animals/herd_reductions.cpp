#include "animals/herd_reductions.h"

#include "physics/moist_air.h"
#include "scenario/heat_coefficients.h"
#include "scenario/herd_data_heat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>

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
    // mass; the classes are added from the 20 kg class up. A class whose body mass alone goes
    // beyond what a double holds takes its coefficient first, so that a small or zero coefficient
    // still gives its true, finite heat.
    const auto classTerm = [&scenario](HeatKind kind, Term term, int swineClass) {
        const auto index = static_cast<std::size_t>(swineClass);
        const double coefficient = scenario.heatCoefficients.at(kind, term, swineClassSlot(swineClass));
        const double classMass = swineClassMass[index] * scenario.pigsPerClass[index];
        if (std::isfinite(classMass)) return classMass * coefficient;
        return swineClassMass[index] * (scenario.pigsPerClass[index] * coefficient);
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

namespace {

// The mean of the class masses weighted by the counts, with every count first divided by the
// largest of them: the same mean, but no product of a mass and a count can overflow on the way.
double meanMassOfScaledCounts(const std::array<double, swineClassCount>& counts) {
    double largest = 0;
    for (double count : counts) largest = std::max(largest, std::fabs(count));
    double scaledCount = 0;
    double scaledMassSum = 0;
    for (std::size_t index = 0; index < counts.size(); ++index) {
        scaledCount += counts[index] / largest;
        scaledMassSum += swineClassMass[index] * (counts[index] / largest);
    }
    return scaledCount != 0 ? scaledMassSum / scaledCount : 0;
}

} // namespace

void computePigTotals(Scenario& scenario) {
    double count = scenario.pigsPerClass[0];
    double classMassSum = swineClassMass[0] * scenario.pigsPerClass[0];
    for (std::size_t index = 1; index < scenario.pigsPerClass.size(); ++index) {
        count += scenario.pigsPerClass[index];
        classMassSum += swineClassMass[index] * scenario.pigsPerClass[index];
    }
    scenario.pigCount = count;
    // Counts that add up to zero (all classes empty, or signs that cancel) have no mean mass.
    if (count == 0) {
        scenario.pigMass = 0;
    } else if (std::isfinite(count) && std::isfinite(classMassSum)) {
        scenario.pigMass = classMassSum / count;
    } else {
        // A herd so large that its body mass, or its number, goes beyond what a double holds:
        // 1e307 pigs of 180 kg weigh 180 kg on average all the same.
        scenario.pigMass = meanMassOfScaledCounts(scenario.pigsPerClass);
    }
}

namespace {

bool polynomialIsFiniteAt(const HeatPolynomial& poly, double t) {
    return std::isfinite(poly.a) && std::isfinite(poly.b) && std::isfinite(poly.c) &&
           std::isfinite(quadratic(poly.a, poly.b, poly.c, t));
}

} // namespace

void reduceHerd(Scenario& scenario, AnimalKind kind) {
    switch (kind) {
    case AnimalKind::dairyCows:
        computeDairyHerdPolynomials(scenario);
        return;
    case AnimalKind::swine:
        computeSwineHerdPolynomials(scenario);
        computePigTotals(scenario);
        return;
    case AnimalKind::layers:
        computeHenHerdPolynomials(scenario);
        return;
    case AnimalKind::others:
        computeOtherHerdPolynomials(scenario);
        return;
    }
}

bool herdIsShownAsNumbers(const Scenario& scenario, AnimalKind kind) {
    Scenario reduced = scenario;
    reduceHerd(reduced, kind);
    reduced.animalKind = kind;
    if (const std::optional<CigrHerdHeat> cigr = cigrHerdHeat(reduced)) {
        for (double figure : {cigr->sensible, cigr->latent, cigr->total, cigr->moisture, cigr->co2}) {
            if (!std::isfinite(figure)) return false;
        }
    }
    const HerdHeatPolynomials& herd = reduced.herd;
    for (const HeatPolynomial* poly : {&herd.herdSensiblePoly, &herd.herdLatentPoly, &herd.herdTotalPoly}) {
        if (!polynomialIsFiniteAt(*poly, reduced.insideTemp)) return false;
    }
    return kind != AnimalKind::swine || (std::isfinite(reduced.pigCount) && std::isfinite(reduced.pigMass));
}

AnimalKind animalKindOf(AnimalSlot slot) {
    switch (slot) {
    case AnimalSlot::dairyCows:
        return AnimalKind::dairyCows;
    case AnimalSlot::layingHens:
        return AnimalKind::layers;
    case AnimalSlot::otherAnimals:
        return AnimalKind::others;
    default:
        return AnimalKind::swine;
    }
}

} // namespace barnvent
