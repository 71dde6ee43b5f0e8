// The console model runs headless.
#include <string>
#include <curses.h>
