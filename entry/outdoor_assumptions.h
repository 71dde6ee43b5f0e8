#pragma once

#include "session/session.h"

namespace barnvent {

// The assumptions about the outdoors the user may change: elevation and with it the air pressure,
// supplemental heat, ambient carbon dioxide and ambient humidity.
void introduceAssumptions(Session& session);
// Continues the screen that introduceAssumptions leaves.
void editOutdoorAssumptions(Session& session);

} // namespace barnvent
