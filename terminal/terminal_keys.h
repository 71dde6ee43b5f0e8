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
// UTF-8 characters one by one (a byte that is no UTF-8 counts as a character without a
// code page 437 form).
std::vector<Key> keysOfTypedBytes(std::string_view bytes);

} // namespace barnvent
