#include "animals/animal_dispatch.h"
#include "tests/support/screen_fixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace barnvent {
namespace {

void expectPolynomial(const HeatPolynomial& actual, const HeatPolynomial& expected, const std::string& what) {
    for (Term term : allTerms) {
        EXPECT_NEAR(actual[term], expected[term], 1e-9 * (std::abs(expected[term]) + 1))
            << what << " term " << static_cast<int>(term);
    }
}

// Each branch runs its screens, one coefficient changed on them, and ends with its reduction.
// The herds below are worked out by hand from the defaults and the typed values: each total
// holds the changed coefficient, so a total kind left unsummed shows.
TEST(AnimalDispatch, EachKindRunsItsScreensAndEndsWithItsReduction) {
    struct Case {
        const char* name;
        AnimalKind kind;
        const char* keys;
        HeatPolynomial sensible;
        HeatPolynomial latent;
        HeatPolynomial total;
    };
    const Case cases[] = {
        // Two cows of the 500 kg reference mass: 1000 kg, the sensible a typed as 3.
        {"dairy",
         AnimalKind::dairyCows,
         "a2{Enter}b500{Enter}n"
         "a3{Enter}n"
         "n",
         {3000, -30.74, -0.5268},
         {521.481, 11.5591, 0.575092},
         {3521.481, -19.1809, 0.048292}},
        // Five pigs of 60 kg and no others: 300 kg, the sensible triple typed as 2, 0, 0.01.
        {"swine",
         AnimalKind::swine,
         "c5{Enter}q"
         "c2 0 0.01{Enter}q"
         "q",
         {600, 0, 3},
         {288, -10.02, 0.6},
         {888, -10.02, 3.6}},
        // A thousand birds of the 1.8 kg reference mass: 1800 kg, the sensible b typed as 0.1.
        {"hens",
         AnimalKind::layers,
         "a1000{Enter}n"
         "b0.1{Enter}n"
         "n",
         {10350.522, 180, 0.7616052},
         {2258.334, 105.85908, 0},
         {12608.856, 285.85908, 0.7616052}},
        // The whole population's heat, as typed.
        {"others",
         AnimalKind::others,
         "a4000{Enter}b-50{Enter}n"
         "a3000{Enter}b30{Enter}n",
         {4000, -50, 0},
         {3000, 30, 0},
         {7000, -20, 0}},
    };
    for (const Case& c : cases) {
        SessionFixture f(c.keys);
        f.scenario().animalKind = c.kind;
        f.scenario().pigsPerClass.fill(0);
        // Whatever an earlier kind left in the polynomials must go.
        f.scenario().herd = HerdHeatPolynomials{{1e9, 1e9, 1e9}, {1e9, 1e9, 1e9}, {1e9, 1e9, 1e9}};
        enterAnimalData(f.session);
        EXPECT_EQ(f.device.keysLeft(), 0u) << c.name;
        expectPolynomial(f.scenario().herd.herdSensiblePoly, c.sensible, std::string(c.name) + " sensible");
        expectPolynomial(f.scenario().herd.herdLatentPoly, c.latent, std::string(c.name) + " latent");
        expectPolynomial(f.scenario().herd.herdTotalPoly, c.total, std::string(c.name) + " total");
    }
}

} // namespace
} // namespace barnvent
