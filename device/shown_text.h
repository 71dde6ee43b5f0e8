#pragma once

#include <string>
#include <string_view>

namespace barnvent {

// A text from outside (a file name, an argument) as a message may show it: its printable UTF-8
// characters as they are, and '?' for each control character (C0, DEL, and C1 whether as a raw
// byte or encoded) and for each byte that is not part of well-formed UTF-8, so that nothing a
// user gives can send a terminal a control sequence.
std::string shownText(std::string_view text);

} // namespace barnvent
