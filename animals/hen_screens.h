#pragma once

#include "session/session.h"

namespace barnvent {

void editHenFlock(Session& session);
void editHenSensibleCoefficients(Session& session);
void editHenLatentCoefficients(Session& session);

} // namespace barnvent
