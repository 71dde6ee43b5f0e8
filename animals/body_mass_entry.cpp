#include "animals/body_mass_entry.h"

#include "console/entry_mark.h"
#include "console/input_routines.h"

namespace barnvent {

void readBodyMass(Console& console, double& mass) {
    const EntryMark mark = markEntry(console);
    for (;;) {
        double typed = 0;
        readNumber(console, typed);
        if (typed > 0) {
            mass = typed;
            return;
        }
        refuseEntry(console, mark);
    }
}

} // namespace barnvent
