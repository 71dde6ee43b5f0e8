// A relative path out of the folder is still an arrow.
#include "axis_scale.h"
#  include "../entry/value_entry.h"
