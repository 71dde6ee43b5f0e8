#pragma once

#include "device/png_writer.h"

#include <string>

namespace barnvent {

// A two-colour Sixel image of the pixels: dark black, lit light grey. Both colours are painted,
// so no terminal's own background shows through, and the image ends without a band feed, so
// the cursor does not move below its last band.
std::string encodeSixel(const MonoImage& image);

} // namespace barnvent
