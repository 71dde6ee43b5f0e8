#pragma once

#include "console/key.h"
#include "device/key_script.h"

#include <string>
#include <string_view>
#include <vector>

namespace barnvent {

// A key script the user hands over as a whole, such as a file chosen in the web page: its keys,
// read under the same bounds as barnvent-render's. Throws KeyScriptError at the first fault and
// KeyScriptTooLong once the script passes the bounds.
std::vector<Key> readBoundedKeyScript(std::string_view script);

// What barnvent-render says of a script it cannot follow, `source` naming the script: "key
// script NAME is too long: ..." or "malformed key script NAME: ...".
std::string keyScriptFaultMessage(const KeyScriptError& error, const std::string& source);

} // namespace barnvent
