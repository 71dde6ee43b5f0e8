#include "animals/herd_reductions.h"
#include "physics/moist_air.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace barnvent {
namespace {

Scenario defaultScenario() {
    Scenario scenario;
    setScenarioDefaults(scenario);
    setHeatCoefficientDefaults(scenario);
    return scenario;
}

double at(const HeatPolynomial& poly, double temp) {
    return quadratic(poly.a, poly.b, poly.c, temp);
}

struct Reduction {
    const char* name;
    std::function<void(Scenario&)> run;
};

const Reduction reductions[] = {
    {"dairy", computeDairyHerdPolynomials},
    {"swine", computeSwineHerdPolynomials},
    {"hens", computeHenHerdPolynomials},
    {"others", computeOtherHerdPolynomials},
};

TEST(HerdReductions, DefaultHerdsAtTwentyDegrees) {
    struct Case {
        const char* name;
        double sensible, latent, total; // W at 20 C
        double tolerance;               // W, half a unit of the last figure given
    };
    const Case cases[] = {
        {"dairy", 38.8e3, 36.9e3, 75.7e3, 50},
        {"swine", 7.01e3, 4.43e3, 11.4e3, 50},
        {"hens", 152e3, 87.5e3, 240e3, 500},
        {"others", 1, 1, 2, 1e-12},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        Scenario scenario = defaultScenario();
        reductions[i].run(scenario);
        const HerdHeatPolynomials& herd = scenario.herd;
        EXPECT_NEAR(at(herd.herdSensiblePoly, 20), c.sensible, c.tolerance) << c.name;
        EXPECT_NEAR(at(herd.herdLatentPoly, 20), c.latent, c.tolerance) << c.name;
        EXPECT_NEAR(at(herd.herdTotalPoly, 20), c.total, c.tolerance) << c.name;
    }
}

TEST(HerdReductions, DefaultDairyAndHenScalesFollowTheMassRatio) {
    Scenario scenario = defaultScenario();
    computeDairyHerdPolynomials(scenario);
    // 70 cows of 550 kg count as 500 x 1.1^0.734 x 70 kg of reference body mass.
    const double cowScale = 500 * std::pow(1.1, 0.734) * 70;
    EXPECT_NEAR(cowScale, 3.75e4, 0.01e4);
    EXPECT_NEAR(scenario.herd.herdSensiblePoly.a, cowScale * 1.8603, 1e-9 * cowScale);
    EXPECT_NEAR(scenario.herd.herdLatentPoly.c, cowScale * 0.000575092, 1e-9 * cowScale);

    scenario.henMass = 2.0;
    computeHenHerdPolynomials(scenario);
    const double henScale = 1.8 * 20000 * std::pow(2.0 / 1.8, 0.734);
    EXPECT_NEAR(henScale, 3.89e4, 0.01e4);
    EXPECT_NEAR(scenario.herd.herdSensiblePoly.b, henScale * -0.084212, 1e-9 * henScale);
    EXPECT_NEAR(scenario.herd.herdLatentPoly.a, henScale * 1.25463, 1e-9 * henScale);
}

TEST(HerdReductions, ReferenceMassesApplyTheCoefficientsPerKgUnchanged) {
    Scenario scenario = defaultScenario();
    scenario.cowMass = 500;
    scenario.cowCount = 12;
    computeDairyHerdPolynomials(scenario);
    for (Term term : allTerms) {
        EXPECT_DOUBLE_EQ(scenario.herd.herdSensiblePoly[term],
                         500 * 12 *
                             scenario.heatCoefficients.at(HeatKind::sensible, term, AnimalSlot::dairyCows));
        EXPECT_DOUBLE_EQ(scenario.herd.herdLatentPoly[term],
                         500 * 12 *
                             scenario.heatCoefficients.at(HeatKind::latent, term, AnimalSlot::dairyCows));
    }
    scenario.henMass = 1.8;
    scenario.henCount = 300;
    computeHenHerdPolynomials(scenario);
    for (Term term : allTerms) {
        EXPECT_DOUBLE_EQ(scenario.herd.herdSensiblePoly[term],
                         1.8 * 300 *
                             scenario.heatCoefficients.at(HeatKind::sensible, term, AnimalSlot::layingHens));
    }
}

TEST(HerdReductions, EmptyHerdsProduceNoHeat) {
    const std::function<void(Scenario&)> emptyHerd[] = {
        [](Scenario& s) { s.cowCount = 0; },
        [](Scenario& s) { s.pigsPerClass.fill(0); },
        [](Scenario& s) { s.henCount = 0; },
    };
    for (std::size_t i = 0; i < std::size(emptyHerd); ++i) {
        Scenario scenario = defaultScenario();
        emptyHerd[i](scenario);
        reductions[i].run(scenario);
        for (HeatKind kind : allHeatKinds) {
            for (Term term : allTerms) EXPECT_EQ(scenario.herd[kind][term], 0) << reductions[i].name;
        }
    }
}

TEST(HerdReductions, OneSwineClassAlone) {
    Scenario scenario = defaultScenario();
    scenario.pigsPerClass.fill(0);
    scenario.pigsPerClass[2] = 10; // 60 kg
    HeatCoefficientTable& table = scenario.heatCoefficients;
    table.at(HeatKind::sensible, Term::a, AnimalSlot::swine60kg) = 2;
    table.at(HeatKind::sensible, Term::b, AnimalSlot::swine60kg) = 0;
    table.at(HeatKind::sensible, Term::c, AnimalSlot::swine60kg) = 0;
    computeSwineHerdPolynomials(scenario);
    EXPECT_EQ(scenario.herd.herdSensiblePoly, (HeatPolynomial{60 * 10 * 2, 0, 0}));
    // The latent defaults of the 60 kg class, 0.96, -0.0334, 0.002, scaled by 600 kg.
    EXPECT_DOUBLE_EQ(scenario.herd.herdLatentPoly.a, 600 * 0.96);
    EXPECT_DOUBLE_EQ(scenario.herd.herdLatentPoly.b, 600 * -0.0334);
    EXPECT_DOUBLE_EQ(scenario.herd.herdTotalPoly.a, 600 * (2 + 0.96));
}

TEST(HerdReductions, SwineClassesCountWithTheirSigns) {
    Scenario scenario = defaultScenario();
    scenario.pigsPerClass = {0, 0, 0, 0, 0, 4, -1}; // 140 kg and 180 kg
    computeSwineHerdPolynomials(scenario);
    EXPECT_DOUBLE_EQ(scenario.herd.herdSensiblePoly.a, 140 * 4 * 2.109 - 180 * 1.983);
    EXPECT_DOUBLE_EQ(scenario.herd.herdLatentPoly.c, 140 * 4 * 0.00055 - 180 * 0.000807);
}

TEST(HerdReductions, OtherAnimalsAreCopiedAsTheyStand) {
    Scenario scenario = defaultScenario();
    HeatCoefficientTable& table = scenario.heatCoefficients;
    table.at(HeatKind::sensible, Term::a, AnimalSlot::otherAnimals) = 4000;
    table.at(HeatKind::sensible, Term::b, AnimalSlot::otherAnimals) = -50;
    table.at(HeatKind::sensible, Term::c, AnimalSlot::otherAnimals) = 0;
    table.at(HeatKind::latent, Term::a, AnimalSlot::otherAnimals) = 3000;
    table.at(HeatKind::latent, Term::b, AnimalSlot::otherAnimals) = 30;
    table.at(HeatKind::latent, Term::c, AnimalSlot::otherAnimals) = 0;
    computeOtherHerdPolynomials(scenario);
    EXPECT_EQ(scenario.herd.herdSensiblePoly, (HeatPolynomial{4000, -50, 0}));
    EXPECT_EQ(scenario.herd.herdLatentPoly, (HeatPolynomial{3000, 30, 0}));
    EXPECT_EQ(scenario.herd.herdTotalPoly, (HeatPolynomial{7000, -20, 0}));
    EXPECT_EQ(table.polynomial(HeatKind::total, AnimalSlot::otherAnimals), (HeatPolynomial{7000, -20, 0}));
}

// Coefficients and herds unlike the defaults, so that a mixed-up kind or term shows.
Scenario unusualScenario() {
    Scenario scenario = defaultScenario();
    scenario.cowCount = 43.5;
    scenario.cowMass = 612;
    scenario.pigsPerClass = {3, 0, 17, -2, 8.5, 1, 40};
    scenario.henCount = 7300;
    scenario.henMass = 1.55;
    HeatCoefficientTable& table = scenario.heatCoefficients;
    int step = 0;
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        for (Term term : allTerms) {
            for (HeatKind kind : {HeatKind::sensible, HeatKind::latent}) {
                ++step;
                table.at(kind, term, static_cast<AnimalSlot>(slot)) = (step * 37 % 101) / 13.0 - 3.7;
            }
            // A stale total that each reduction must replace before it is used.
            table.at(HeatKind::total, term, static_cast<AnimalSlot>(slot)) = 999;
        }
    }
    return scenario;
}

TEST(HerdReductions, TotalIsAlwaysSensiblePlusLatent) {
    for (const Reduction& reduction : reductions) {
        Scenario scenario = unusualScenario();
        reduction.run(scenario);
        const HerdHeatPolynomials& herd = scenario.herd;
        for (Term term : allTerms) {
            const double sum = herd.herdSensiblePoly[term] + herd.herdLatentPoly[term];
            EXPECT_NEAR(herd.herdTotalPoly[term], sum, 1e-9 * (std::abs(sum) + 1)) << reduction.name;
        }
    }
}

TEST(HerdReductions, EachReductionRefillsTheTotalsOfItsOwnSlotsOnly) {
    struct Case {
        std::size_t reduction;
        std::vector<AnimalSlot> slots;
    };
    const Case cases[] = {
        {0, {AnimalSlot::dairyCows}},
        {1,
         {AnimalSlot::swine20kg, AnimalSlot::swine40kg, AnimalSlot::swine60kg, AnimalSlot::swine80kg,
          AnimalSlot::swine100kg, AnimalSlot::swine140kg, AnimalSlot::swine180kg}},
        {2, {AnimalSlot::layingHens}},
        {3, {AnimalSlot::otherAnimals}},
    };
    for (const Case& c : cases) {
        Scenario scenario = unusualScenario();
        reductions[c.reduction].run(scenario);
        const HeatCoefficientTable& table = scenario.heatCoefficients;
        for (int slot = firstSlot; slot <= lastSlot; ++slot) {
            const auto animalSlot = static_cast<AnimalSlot>(slot);
            const bool own = std::find(c.slots.begin(), c.slots.end(), animalSlot) != c.slots.end();
            for (Term term : allTerms) {
                const double expected = own ? table.at(HeatKind::sensible, term, animalSlot) +
                                                  table.at(HeatKind::latent, term, animalSlot)
                                            : 999;
                EXPECT_EQ(table.at(HeatKind::total, term, animalSlot), expected)
                    << reductions[c.reduction].name << " slot " << slot;
            }
        }
    }
}

TEST(HerdReductions, AChangeOfKindLeavesNothingOfTheEarlierKind) {
    for (const Reduction& earlier : reductions) {
        for (const Reduction& later : reductions) {
            Scenario fresh = unusualScenario();
            later.run(fresh);

            Scenario changed = unusualScenario();
            earlier.run(changed);
            later.run(changed);
            EXPECT_EQ(changed.herd, fresh.herd) << earlier.name << " then " << later.name;
        }
    }
}

TEST(HerdReductions, AMassOfZeroOrLessNeverReachesTheLogarithm) {
    for (double mass : {0.0, -0.0, -550.0}) {
        Scenario scenario = defaultScenario();
        scenario.cowMass = mass;
        scenario.henMass = mass;
        for (std::size_t i : {std::size_t{0}, std::size_t{2}}) {
            reductions[i].run(scenario);
            for (HeatKind kind : allHeatKinds) {
                for (Term term : allTerms) {
                    EXPECT_EQ(scenario.herd[kind][term], 0) << reductions[i].name << " mass " << mass;
                }
            }
        }
    }
}

TEST(PigTotals, CountAndMeanMass) {
    struct Case {
        std::array<double, swineClassCount> counts;
        double pigCount;
        double pigMass;
    };
    const Case cases[] = {
        {{10, 10, 10, 10, 10, 10, 10}, 70, (20 + 40 + 60 + 80 + 100 + 140 + 180) * 10.0 / 70},
        {{0, 0, 5, 0, 0, 0, 5}, 10, (60 * 5 + 180 * 5) / 10.0},
        {{10, -3, 0, 0, 0, 0, 0}, 7, (200 - 120) / 7.0},
        {{0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {{10, 0, 0, -10, 0, 0, 0}, 0, 0}, // counts that cancel: no mean mass either
        // Herds whose body mass goes beyond what a double holds still have their mean mass.
        {{10, 10, 10, 10, 10, 10, 1e307}, 1e307, 180},
        {{0, 0, 0, 0, 0, 9e305, 9e305}, 1.8e306, 160},
        {{1e308, 1e308, 0, 0, 0, 0, 0}, std::numeric_limits<double>::infinity(), 30},
    };
    for (const Case& c : cases) {
        Scenario scenario = defaultScenario();
        scenario.pigsPerClass = c.counts;
        scenario.pigMass = 1234;
        computePigTotals(scenario);
        EXPECT_DOUBLE_EQ(scenario.pigCount, c.pigCount) << c.counts[6];
        EXPECT_DOUBLE_EQ(scenario.pigMass, c.pigMass);
        EXPECT_TRUE(std::isfinite(scenario.pigMass));
    }
}

TEST(HerdReductions, AHerdWhoseMassOverflowsStillGetsTheHeatOfASmallCoefficient) {
    Scenario scenario = defaultScenario();
    scenario.pigsPerClass = {0, 0, 0, 0, 0, 0, 1e307};
    for (HeatKind kind : {HeatKind::sensible, HeatKind::latent}) {
        for (Term term : allTerms) scenario.heatCoefficients.at(kind, term, AnimalSlot::swine180kg) = 0;
    }
    scenario.heatCoefficients.at(HeatKind::sensible, Term::a, AnimalSlot::swine180kg) = 1e-10;
    computeSwineHerdPolynomials(scenario);
    EXPECT_DOUBLE_EQ(scenario.herd.herdSensiblePoly.a, 180 * 1e297);
    EXPECT_EQ(scenario.herd.herdSensiblePoly.b, 0);
    EXPECT_EQ(scenario.herd.herdLatentPoly.a, 0);
}

TEST(HerdReductions, AHerdIsShownAsNumbersOnlyWhileItsHeatIsOne) {
    struct Case {
        const char* name;
        AnimalKind kind;
        std::function<void(Scenario&)> change;
        bool shown;
    };
    const auto coefficient = [](AnimalSlot slot, HeatKind kind, Term term, double value) {
        return [=](Scenario& s) { s.heatCoefficients.at(kind, term, slot) = value; };
    };
    const Case cases[] = {
        {"default cows", AnimalKind::dairyCows, [](Scenario&) {}, true},
        {"1e306 cows", AnimalKind::dairyCows, [](Scenario& s) { s.cowCount = 1e306; }, false},
        {"1e290 cows", AnimalKind::dairyCows, [](Scenario& s) { s.cowCount = 1e290; }, true},
        {"cow a 1e308", AnimalKind::dairyCows,
         coefficient(AnimalSlot::dairyCows, HeatKind::sensible, Term::a, 1e308), false},
        {"cow c 5e300 at 20 C", AnimalKind::dairyCows,
         coefficient(AnimalSlot::dairyCows, HeatKind::latent, Term::c, 5e300), true},
        {"cow c 5e300 at 50 C", AnimalKind::dairyCows,
         [](Scenario& s) {
             s.insideTemp = 50;
             s.heatCoefficients.at(HeatKind::latent, Term::c, AnimalSlot::dairyCows) = 5e300;
         },
         false},
        {"hen mass 1e308", AnimalKind::layers, [](Scenario& s) { s.henMass = 1e308; }, true},
        {"1e308 hens", AnimalKind::layers, [](Scenario& s) { s.henCount = 1e308; }, false},
        {"other a 1e308 both", AnimalKind::others,
         [](Scenario& s) {
             s.heatCoefficients.at(HeatKind::sensible, Term::a, AnimalSlot::otherAnimals) = 1e308;
             s.heatCoefficients.at(HeatKind::latent, Term::a, AnimalSlot::otherAnimals) = 1e308;
         },
         false},
        {"other a 1e308 sensible only", AnimalKind::others,
         coefficient(AnimalSlot::otherAnimals, HeatKind::sensible, Term::a, 1e308), true},
        {"1e307 pigs of 180 kg", AnimalKind::swine, [](Scenario& s) { s.pigsPerClass[6] = 1e307; }, false},
        {"1e300 pigs of 180 kg", AnimalKind::swine, [](Scenario& s) { s.pigsPerClass[6] = 1e300; }, true},
        {"1e308 pigs in every class", AnimalKind::swine,
         [](Scenario& s) {
             s.pigsPerClass.fill(1e308);
             for (int swineClass = 0; swineClass < swineClassCount; ++swineClass) {
                 for (HeatKind kind : {HeatKind::sensible, HeatKind::latent}) {
                     for (Term term : allTerms)
                         s.heatCoefficients.at(kind, term, swineClassSlot(swineClass)) = 0;
                 }
             }
         },
         false}, // no heat, but a number of pigs beyond what a double holds
    };
    for (const Case& c : cases) {
        Scenario scenario = defaultScenario();
        scenario.insideTemp = 20;
        c.change(scenario);
        const Scenario before = scenario;
        EXPECT_EQ(herdIsShownAsNumbers(scenario, c.kind), c.shown) << c.name;
        EXPECT_EQ(scenario.herd, before.herd) << c.name; // the check changes nothing
    }
}

} // namespace
} // namespace barnvent
