#pragma once

#include "console/key.h"

#include <optional>
#include <string_view>
#include <vector>

namespace barnvent {

// What one call of ncurses' get_wch gave: its result (OK, KEY_CODE_YES or ERR) and the value it
// stored (a character for OK, a key code for KEY_CODE_YES).
struct TerminalInput {
    int result = 0;
    unsigned value = 0;
};

// The key the program sees for one piece of terminal input, or nothing for input that is no key
// (ERR, the resize notice). Printable characters become code page 437 characters; every control
// byte and every character code page 437 cannot show becomes a key without a character, so that
// nothing a user types ever reaches the screen unmapped. Ctrl+C and Break end the program.
std::optional<Key> decodeTerminalInput(TerminalInput input);

// The keys of bytes the user typed while the terminal was being asked about itself, read as
// UTF-8 characters one by one. A byte that starts no whole character in its shortest form (an
// overlong form, a surrogate, a code beyond U+10FFFF, a cut-off sequence, a stray byte) counts as
// a character without a code page 437 form, and reading goes on at the byte after it.
std::vector<Key> keysOfTypedBytes(std::string_view bytes);

} // namespace barnvent
