#pragma once

#include "console/key.h"
#include "console/utf8_decoder.h"

#include <optional>
#include <string_view>
#include <vector>

namespace barnvent {

// One piece of terminal input: its kind (OK, KEY_CODE_YES or ERR) and its value. ncurses' wgetch
// gives a byte (OK) or the code of a key whose sequence the terminal's description names
// (KEY_CODE_YES, decoded with keypad on); TypedCharacters makes Unicode characters (OK) of the
// bytes.
struct TerminalInput {
    int result = 0;
    unsigned value = 0;

    bool operator==(const TerminalInput&) const = default;
};

// A whole key sequence that the terminal's description does not name (PuTTY's Home, the Linux
// console's F1, a focus or mouse report another program switched on): a key code that stands
// for a key without a character.
TerminalInput unnamedKeySequence();

// The key the program sees for one piece of terminal input, or nothing for input that is no key
// (ERR, the resize notice). Printable characters become code page 437 characters; every control
// byte and every character code page 437 cannot show becomes a key without a character, so that
// nothing a user types ever reaches the screen unmapped. Ctrl+C and Break end the program.
std::optional<Key> decodeTerminalInput(TerminalInput input);

// Reads the bytes the terminal sends for typed characters as UTF-8, where a character may come
// split between reads. Each malformed sequence (a byte that begins no character in its shortest
// form, or the start of one cut off by a byte that cannot go on with it) is one character without
// a code page 437 form, and reading goes on at the next byte, so that a broken byte never takes
// the keys after it (Ctrl+C among them). Key codes pass through as they are.
class TypedCharacters {
public:
    // The inputs as characters (`value` a Unicode character where `result` is OK) that `input`
    // completes: none while a character is unfinished, else one, or two where it broke one off.
    std::vector<TerminalInput> take(TerminalInput input);
    // The input is complete: a character begun and left unfinished is one malformed sequence.
    std::vector<TerminalInput> finish();

private:
    Utf8Decoder utf8_;
};

// The keys of bytes the user typed while the terminal was being asked about itself, read as
// UTF-8 characters as TypedCharacters reads them.
std::vector<Key> keysOfTypedBytes(std::string_view bytes);

} // namespace barnvent
