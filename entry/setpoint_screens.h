#pragma once

#include "session/session.h"

namespace barnvent {

// The inside temperature, humidity and carbon dioxide to be held.
void enterSetpoints(Session& session);
// Runs right after enterSetpoints, on the screen it leaves; derives the inside vapour pressure,
// humidity ratio and air density on every pass.
void changeSetpoints(Session& session);

} // namespace barnvent
