#pragma once

#include <array>
#include <cstddef>

namespace barnvent {

// Heat production of animals as a + bT + cT^2 in the air temperature T (Celsius).
enum class HeatKind { sensible, latent, total };
enum class Term { a, b, c };

// The ten animal slots of the coefficient table. Slots 1 to 9 hold W per kg of body mass,
// slot 10 W for the whole herd of other animals.
enum class AnimalSlot {
    dairyCows = 1,
    swine20kg,
    swine40kg,
    swine60kg,
    swine80kg,
    swine100kg,
    swine140kg,
    swine180kg,
    layingHens,
    otherAnimals,
};

constexpr std::array<HeatKind, 3> allHeatKinds{HeatKind::sensible, HeatKind::latent, HeatKind::total};
constexpr std::array<Term, 3> allTerms{Term::a, Term::b, Term::c};
constexpr int firstSlot = 1;
constexpr int lastSlot = 10;

// One quadratic a + bT + cT^2.
struct HeatPolynomial {
    double a = 0;
    double b = 0;
    double c = 0;

    double& operator[](Term term);
    double operator[](Term term) const;
    bool operator==(const HeatPolynomial&) const = default;
};

class HeatCoefficientTable {
public:
    double& at(HeatKind kind, Term term, AnimalSlot slot);
    double at(HeatKind kind, Term term, AnimalSlot slot) const;
    HeatPolynomial polynomial(HeatKind kind, AnimalSlot slot) const;

    // Total := sensible + latent, term by term, for one slot.
    void sumTotal(AnimalSlot slot);

    bool operator==(const HeatCoefficientTable&) const = default;

private:
    static int index(HeatKind kind, Term term, AnimalSlot slot);
    std::array<double, std::size_t{3} * 3 * lastSlot> values_{};
};

// The whole herd's heat production in W as quadratics in the air temperature.
struct HerdHeatPolynomials {
    HeatPolynomial herdSensiblePoly;
    HeatPolynomial herdLatentPoly;
    HeatPolynomial herdTotalPoly;

    HeatPolynomial& operator[](HeatKind kind);
    bool operator==(const HerdHeatPolynomials&) const = default;
};

} // namespace barnvent
