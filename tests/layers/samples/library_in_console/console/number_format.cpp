// The console's numbers may use {fmt}, but no other library.
#include <fmt/format.h>
#include <zlib.h>
