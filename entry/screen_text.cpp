#include "entry/screen_text.h"

#include <cstddef>

namespace barnvent {

void writeIndentedLines(Console& console, int blanks, std::span<const std::string_view> lines,
                        LastLineEnd last) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        console.writeBlanks(blanks);
        if (i + 1 == lines.size() && last == LastLineEnd::open) {
            console.write(lines[i]);
        } else {
            console.writeLine(lines[i]);
        }
    }
}

} // namespace barnvent
