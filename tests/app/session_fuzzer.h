#pragma once

#include "app/scripted_run.h"
#include "console/key.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace barnvent {

// Random key scripts weighted toward what people type at barnvent's screens: menu letters in
// both cases, numbers good and bad, blanks, Enter, Backspace, Esc, function and cursor keys,
// very long lines, pasted text and, now and then, Ctrl+C.
std::vector<Key> randomSession(std::mt19937_64& random, std::size_t maxKeys);

// What a fuzzed session did, and the first broken rule if any.
struct FuzzOutcome {
    ScriptedRunResult result;
    std::size_t frames = 0;
    std::string failure; // empty when every presented screen kept every rule
};

// Runs one session on the scripted device and checks every presented screen: no cell holds a
// control byte, no "nan" or "inf" in any case, the cursor on the screen; and at the end the run
// either waits for a key or has ended with exit code 0 or 255.
FuzzOutcome runFuzzSession(const std::vector<Key>& keys);

// A key script as text, for keeping a failing session as a regression case.
std::string describeKeys(const std::vector<Key>& keys);

} // namespace barnvent
