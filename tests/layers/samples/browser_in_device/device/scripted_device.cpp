// The scripted device runs headless.
#include <emscripten.h>
