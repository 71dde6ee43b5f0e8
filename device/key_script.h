#pragma once

#include "console/key.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace barnvent {

// A key script: plain characters stand for themselves; named keys go in braces: {Enter},
// {Bksp}, {Esc}, {Tab}, {Up}, {Down}, {Left}, {Right}, {Home}, {End}, {PgUp}, {PgDn}, {Ins},
// {Del}, {F1} to {F12}, {Break}; {{} is a brace of its own. Line breaks in a script are ignored,
// so a script can be spread over lines; type {Enter} for the Enter key.
struct KeyScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<Key> parseKeyScript(std::string_view script);

// The names that parseKeyScript knows, for help texts.
std::string keyScriptNames();

} // namespace barnvent
