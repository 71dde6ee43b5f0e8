// Only the program's entry point opens the terminal device.
#include "app/driver.h"
#include "terminal/terminal_device.h"
