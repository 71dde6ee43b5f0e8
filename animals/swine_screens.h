#pragma once

#include "session/session.h"

namespace barnvent {

// Returns once a key is waiting and leaves it for the count screen.
void explainSwineHeat(Session& session);
// Sets pigCount and pigMass on leaving.
void editPigCounts(Session& session);

} // namespace barnvent
