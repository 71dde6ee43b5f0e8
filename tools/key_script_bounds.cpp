#include "tools/key_script_bounds.h"

#include "tools/render_files.h"

namespace barnvent {

std::vector<Key> readBoundedKeyScript(std::string_view script) {
    KeyScriptParser parser({maxScriptBytes, maxScriptKeys});
    std::vector<Key> keys;
    parser.feed(script, keys);
    parser.finish();
    return keys;
}

std::string keyScriptFaultMessage(const KeyScriptError& error, const std::string& source) {
    if (dynamic_cast<const KeyScriptTooLong*>(&error) != nullptr) {
        return "key script " + source + " is too long: " + error.what();
    }
    return "malformed key script " + source + ": " + error.what();
}

} // namespace barnvent
