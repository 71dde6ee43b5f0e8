#include "animals/body_mass_entry.h"

#include "console/input_routines.h"

#include <algorithm>

namespace barnvent {

void readBodyMass(Console& console, double& mass) {
    const int startX = console.cursorX();
    const int startY = console.cursorY();
    const long startScrolls = console.scrollCount();
    for (;;) {
        double typed = 0;
        readNumber(console, typed);
        if (typed > 0) {
            mass = typed;
            return;
        }
        // What else was typed on the refused line goes with it, as for a mistyped number.
        console.dropLine();
        console.bell();
        const int row = std::max(1, startY - static_cast<int>(console.scrollCount() - startScrolls));
        console.gotoXY(startX, row);
        console.clearToEndOfLine();
    }
}

} // namespace barnvent
