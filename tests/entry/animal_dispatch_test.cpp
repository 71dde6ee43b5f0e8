#include "animals/herd_reductions.h"
#include "entry/animal_kind_screen.h"
#include "entry_fixture.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

// The reduction that the branch of a kind ends with, applied to a copy of what the branch left.
HerdHeatPolynomials reducedHerd(Scenario scenario, AnimalKind kind) {
    switch (kind) {
    case AnimalKind::dairyCows:
        computeDairyHerdPolynomials(scenario);
        break;
    case AnimalKind::swine:
        sumSwineTotalCoefficients(scenario);
        computeSwineHerdPolynomials(scenario);
        break;
    case AnimalKind::layers:
        computeHenHerdPolynomials(scenario);
        break;
    case AnimalKind::others:
        computeOtherHerdPolynomials(scenario);
        break;
    }
    return scenario.herd;
}

TEST(AnimalDispatch, EachKindRunsItsScreensAndEndsWithItsReduction) {
    struct Case {
        char kindKey;
        AnimalKind kind;
        const char* acceptDefaults; // the keys that leave every screen of the branch unchanged
    };
    const Case cases[] = {
        {'a', AnimalKind::dairyCows, "nnn"}, {'A', AnimalKind::dairyCows, "NnN"},
        {'b', AnimalKind::swine, "qqq"},     {'B', AnimalKind::swine, "QQQ"},
        {'c', AnimalKind::layers, "nnn"},    {'C', AnimalKind::layers, "nNn"},
        {'d', AnimalKind::others, "nn"},     {'D', AnimalKind::others, "NN"},
    };
    for (const Case& c : cases) {
        EntryFixture f(c.acceptDefaults);
        f.scenario().animalKind = c.kindKey;
        // Whatever an earlier kind left in the polynomials must go.
        f.scenario().herd = HerdHeatPolynomials{{1e9, 1e9, 1e9}, {1e9, 1e9, 1e9}, {1e9, 1e9, 1e9}};
        ASSERT_TRUE(f.run(enterAnimalData)) << c.kindKey;
        EXPECT_EQ(f.device.keysLeft(), 0u) << c.kindKey;
        const HerdHeatPolynomials expected = reducedHerd(f.scenario(), c.kind);
        EXPECT_EQ(f.scenario().herd, expected) << c.kindKey;
        EXPECT_NE(expected.herdSensiblePoly.a, 1e9) << c.kindKey;
    }
}

TEST(AnimalDispatch, TheKindsGiveDifferentHerds) {
    // Guards the test above: a branch that ran another kind's reduction would show there.
    Scenario scenario;
    setScenarioDefaults(scenario);
    setHeatCoefficientDefaults(scenario);
    const AnimalKind kinds[] = {AnimalKind::dairyCows, AnimalKind::swine, AnimalKind::layers,
                                AnimalKind::others};
    for (AnimalKind first : kinds) {
        for (AnimalKind second : kinds) {
            if (first == second) continue;
            EXPECT_NE(reducedHerd(scenario, first), reducedHerd(scenario, second));
        }
    }
}

} // namespace
} // namespace barnvent
