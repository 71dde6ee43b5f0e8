#pragma once

#include <string>
#include <string_view>

namespace barnvent {

// A file name as a message may show it: its printable UTF-8 characters as they are, and '?' for
// each control character (C0, DEL, and C1 whether as a raw byte or encoded) and for each byte
// that is not part of well-formed UTF-8, so that no name a user gives can send a terminal a
// control sequence.
std::string shownFileName(std::string_view name);

} // namespace barnvent
