#pragma once

#include "console/key.h"
#include "console/utf8_decoder.h"

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace barnvent {

// A key script: plain characters (UTF-8) stand for themselves; named keys go in braces: {Enter},
// {Bksp}, {Esc}, {Tab}, {Up}, {Down}, {Left}, {Right}, {Home}, {End}, {PgUp}, {PgDn}, {Ins},
// {Del}, {F1} to {F12}, {Break}, {Other} (a key the keyboard gives without a name of its own);
// {{} is a brace of its own. Line breaks in a script are ignored, so a script can be spread over
// lines; type {Enter} for the Enter key. Any other control character, a byte that is not UTF-8,
// a character no PC key types and an unknown name are faults.

// A script that cannot be followed; the message names the line and column of the fault.
struct KeyScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A script beyond the bounds its reader set; the message names the bound.
struct KeyScriptTooLong : KeyScriptError {
    using KeyScriptError::KeyScriptError;
};

// How much of a script a reader takes before it gives up on it.
struct KeyScriptLimits {
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max();
    std::size_t maxKeys = std::numeric_limits<std::size_t>::max();
};

// Reads a script in pieces as they arrive, so a script from a pipe is checked as it comes and
// never held whole: each fault is found at its own byte, each bound as soon as it is passed.
class KeyScriptParser {
public:
    explicit KeyScriptParser(KeyScriptLimits limits = {}) : limits_(limits) {}

    // Adds the keys of the next bytes of the script to `keys`. Throws KeyScriptError.
    void feed(std::string_view bytes, std::vector<Key>& keys);
    // The script ends here: a name or a character left open is a fault. Throws KeyScriptError.
    void finish() const;

private:
    void take(unsigned char byte, std::vector<Key>& keys);
    void takeInName(unsigned char byte, std::vector<Key>& keys);
    void takeInCharacter(unsigned char byte, std::vector<Key>& keys);
    void addKey(Key key, std::vector<Key>& keys);
    [[noreturn]] void fault(const std::string& what) const;

    enum class State { between, name };

    KeyScriptLimits limits_;
    State state_ = State::between;
    std::size_t bytes_ = 0;
    std::size_t keysTaken_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 0; // of the last character begun on this line
    // A name in braces being read, and where its brace stands.
    std::string name_;
    std::size_t nameLine_ = 0;
    std::size_t nameColumn_ = 0;
    // A character being read, which may go on in the next piece.
    Utf8Decoder character_;
};

// All the keys of a whole script, without bounds. Throws KeyScriptError.
std::vector<Key> parseKeyScript(std::string_view script);

// One key as a script writes it: the character itself, its name in braces, or {{} for the brace.
// parseKeyScript gives the same key back.
std::string keyScriptText(const Key& key);

// One key as a key record writes it: its script text, and a line break after each Enter so that
// the record reads screen by screen.
std::string keyRecordText(const Key& key);

// The names that parseKeyScript knows, for help texts.
std::string keyScriptNames();

} // namespace barnvent
