#pragma once

#include "session/session.h"

namespace barnvent {

// The barn shell: UA value, perimeter and perimeter heat-loss factor.
void enterBuildingData(Session& session);
// Runs right after enterBuildingData, on the screen it leaves.
void changeBuildingData(Session& session);

} // namespace barnvent
