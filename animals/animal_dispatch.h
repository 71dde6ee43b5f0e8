#pragma once

#include "session/session.h"

namespace barnvent {

// Runs the screens of the chosen kind of animals and ends with its reduction, so the herd heat
// polynomials belong to that kind when it returns.
void enterAnimalData(Session& session);

} // namespace barnvent
