#include "entry/value_entry.h"

#include "console/entry_mark.h"
#include "console/input_routines.h"

namespace barnvent {

void readValueInRange(Console& console, double& field, ValueRange range, Refusal refusal, AfterRead after,
                      UnitConversion unit) {
    const EntryMark mark = markEntry(console);
    for (;;) {
        // An entry turned away is erased whole, the rows its echo wrapped onto too.
        console.eraseEchoSince(mark.linesTyped);
        returnToEntry(console, mark);
        console.writeBlanks(entryColumns);
        returnToEntry(console, mark);
        double typed = 0;
        readNumber(console, typed);
        if (after == AfterRead::lineBreak) console.writeLine();
        if (!range.contains(typed)) {
            if (refusal == Refusal::bell) console.write('\a');
        } else if (unit.keepsAsNumber(typed)) {
            field = unit(typed);
            return;
        } else {
            refuseEntry(console, mark);
        }
    }
}

} // namespace barnvent
