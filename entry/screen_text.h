#pragma once

#include "console/console.h"

#include <span>
#include <string_view>

namespace barnvent {

// Whether the last of a block of lines ends with a line end, or leaves the cursor behind it.
enum class LastLineEnd { ended, open };

// Writes each line after `blanks` blanks at the cursor, one row after another.
void writeIndentedLines(Console& console, int blanks, std::span<const std::string_view> lines,
                        LastLineEnd last = LastLineEnd::ended);

} // namespace barnvent
