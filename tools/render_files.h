#pragma once

#include "console/key.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace barnvent {

// A file that cannot be read or written; the message is one line and names the file.
struct RenderFileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The most of a key script that is read: a script from an endless source ends here.
constexpr std::size_t maxScriptBytes = 1'000'000;
constexpr std::size_t maxScriptKeys = 100'000;

// The keys of the script in the file at `path`, or on standard input for "-", read a piece at a
// time. Throws RenderFileError when it cannot be read, KeyScriptError at the first fault, and
// KeyScriptTooLong once the script passes maxScriptBytes or maxScriptKeys.
std::vector<Key> readKeyScript(const std::string& path);

} // namespace barnvent
