#pragma once

namespace barnvent {

// Ending the process travels as this exception up to main (or the scripted runner), so that the
// device is always torn down and the terminal restored on the way out.
struct ProgramExit {
    int code = 0;
};

constexpr int exitNormal = 0;
constexpr int exitNoGraphics = 1;
constexpr int exitBreak = 255;

} // namespace barnvent
