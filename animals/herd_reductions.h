#pragma once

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

} // namespace barnvent
