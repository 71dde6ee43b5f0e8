#pragma once

#include "session/session.h"

namespace barnvent {

// The whole branch for other animals: explanation, both editors and the reduction.
void enterOtherAnimals(Session& session);
void editOtherSensibleCoefficients(Session& session);
void explainOtherLatentHeat(Session& session);
void editOtherLatentCoefficients(Session& session);

} // namespace barnvent
