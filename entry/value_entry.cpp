#include "entry/value_entry.h"

#include "console/entry_mark.h"
#include "console/input_routines.h"

namespace barnvent {

void readValueInRange(Console& console, double& field, ValueRange range, Refusal refusal, AfterRead after) {
    const EntryMark mark = markEntry(console);
    for (;;) {
        returnToEntry(console, mark);
        console.writeBlanks(entryColumns);
        returnToEntry(console, mark);
        readNumber(console, field);
        if (after == AfterRead::lineBreak) console.writeLine();
        if (range.contains(field)) return;
        if (refusal == Refusal::bell) console.write('\a');
    }
}

} // namespace barnvent
