// The entry point may.
#include "terminal/terminal_device.h"
