#include "entry/value_entry.h"

#include "console/input_routines.h"

#include <algorithm>

namespace barnvent {

namespace {
constexpr int entryColumns = 10;
} // namespace

EntryMark markEntry(const Console& console) {
    return EntryMark{console.cursorX(), console.cursorY(), console.scrollCount()};
}

void returnToEntry(Console& console, const EntryMark& mark) {
    const int row = std::max(1, mark.y - static_cast<int>(console.scrollCount() - mark.scrolls));
    console.gotoXY(mark.x, row);
}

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

void refuseEntry(Console& console, const EntryMark& mark) {
    console.dropLine();
    console.write('\a');
    returnToEntry(console, mark);
    console.clearToEndOfLine();
}

} // namespace barnvent
