#pragma once

#include <string>
#include <vector>

namespace barnvent {

// The lines of a text snapshot as characters, split at its line feeds; `endsWithLineFeed` tells
// whether the text's last line was ended by one.
std::vector<std::u32string> utf8Lines(const std::string& text, bool* endsWithLineFeed = nullptr);

} // namespace barnvent
