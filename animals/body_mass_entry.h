#pragma once

#include "console/console.h"

namespace barnvent {

// Reads the mean body mass of a herd into `mass` at the cursor. The herd's heat is scaled by a
// power of the mass, which needs a mass above zero: a number of zero or less is refused like a
// mistyped one (the bell, its echo erased, typed again at the same place), and `mass` keeps its
// value until a mass above zero is typed.
void readBodyMass(Console& console, double& mass);

} // namespace barnvent
