#pragma once

#include "scenario/heat_coefficients.h"
#include "scenario/scenario.h"

namespace barnvent {

// Each reduction fills the total kind of its slots with sensible + latent and then all nine
// coefficients of the herd heat polynomials, so nothing of an earlier kind survives.
void computeDairyHerdPolynomials(Scenario& scenario);
void computeSwineHerdPolynomials(Scenario& scenario);
void computeHenHerdPolynomials(Scenario& scenario);
void computeOtherHerdPolynomials(Scenario& scenario);

// The number of pigs and their mean body mass, weighted by the nominal class masses, for the
// data panel. A herd whose counts add up to zero has a mean mass of 0.
void computePigTotals(Scenario& scenario);

// The reduction the screens of `kind` end with: its herd heat polynomials, and for swine the
// number of pigs and their mean mass too.
void reduceHerd(Scenario& scenario, AnimalKind kind);

// Whether the herd that the reduction of `kind` makes of the scenario as it stands can be shown:
// the nine coefficients of its heat polynomials are numbers, so is its heat of each kind at the
// inside temperature (the data panel's figures), and for swine so are the number of pigs and
// their mean mass. Where CIGR's relations give the herd's heat, so are their figures.
bool herdIsShownAsNumbers(const Scenario& scenario, AnimalKind kind);

// The kind of animals whose coefficients a slot of the table holds.
AnimalKind animalKindOf(AnimalSlot slot);

} // namespace barnvent
