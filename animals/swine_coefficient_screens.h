#pragma once

#include "session/session.h"

namespace barnvent {

// The per-kg coefficients of the seven swine weight classes; each returns on Q.
void editSwineSensibleCoefficients(Session& session);
void editSwineLatentCoefficients(Session& session);

} // namespace barnvent
