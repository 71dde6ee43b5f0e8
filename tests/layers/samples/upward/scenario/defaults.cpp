// The scenario rests on the standard library alone.
#include "scenario/scenario.h"

#include <array>
#include "physics/moist_air.h"
