#pragma once

#include "session/session.h"

namespace barnvent {

void editDairyHerd(Session& session);
void editDairySensibleCoefficients(Session& session);
void editDairyLatentCoefficients(Session& session);

} // namespace barnvent
