#pragma once

#include "tests/support/screen_fixture.h"

#include <string>

namespace barnvent {

// The entry screens are tested on a session started with the run's defaults.
using EntryFixture = SessionFixture;

inline std::string blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

} // namespace barnvent
