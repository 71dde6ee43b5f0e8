#include "scenario/heat_coefficients.h"

#include <cstddef>

namespace barnvent {

namespace {

// The coefficient of one term, for a polynomial that may or may not be changed through it.
template <typename Polynomial>
auto& termOf(Polynomial& polynomial, Term term) {
    switch (term) {
    case Term::a:
        return polynomial.a;
    case Term::b:
        return polynomial.b;
    case Term::c:
        return polynomial.c;
    }
    return polynomial.a;
}

} // namespace

double& HeatPolynomial::operator[](Term term) {
    return termOf(*this, term);
}

double HeatPolynomial::operator[](Term term) const {
    return termOf(*this, term);
}

int HeatCoefficientTable::index(HeatKind kind, Term term, AnimalSlot slot) {
    return (static_cast<int>(kind) * 3 + static_cast<int>(term)) * lastSlot +
           (static_cast<int>(slot) - firstSlot);
}

double& HeatCoefficientTable::at(HeatKind kind, Term term, AnimalSlot slot) {
    return values_.at(static_cast<std::size_t>(index(kind, term, slot)));
}

double HeatCoefficientTable::at(HeatKind kind, Term term, AnimalSlot slot) const {
    return values_.at(static_cast<std::size_t>(index(kind, term, slot)));
}

HeatPolynomial HeatCoefficientTable::polynomial(HeatKind kind, AnimalSlot slot) const {
    return {at(kind, Term::a, slot), at(kind, Term::b, slot), at(kind, Term::c, slot)};
}

void HeatCoefficientTable::sumTotal(AnimalSlot slot) {
    for (Term term : allTerms) {
        at(HeatKind::total, term, slot) =
            at(HeatKind::sensible, term, slot) + at(HeatKind::latent, term, slot);
    }
}

HeatPolynomial& HerdHeatPolynomials::operator[](HeatKind kind) {
    switch (kind) {
    case HeatKind::sensible:
        return herdSensiblePoly;
    case HeatKind::latent:
        return herdLatentPoly;
    case HeatKind::total:
        return herdTotalPoly;
    }
    return herdSensiblePoly;
}

} // namespace barnvent
