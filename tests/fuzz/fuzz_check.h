#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace barnvent {

// A property of a parser that the input being tried broke: says which, and ends the run as a
// crash would, so that libFuzzer keeps the input as a reproducer (crash-<hash> in its findings).
inline void require(bool holds, std::string_view property) {
    if (holds) return;
    std::fprintf(stderr, "property broken: %.*s\n", static_cast<int>(property.size()), property.data());
    std::abort();
}

} // namespace barnvent
