#pragma once

#include "app/driver.h"
#include "session/session.h"

namespace barnvent {

// After a graph: runs one group of entry screens at a time and comes back to itself, until the
// user redraws, starts the data entry over or quits.
ChangeOutcome changeMenu(Session& session);

} // namespace barnvent
