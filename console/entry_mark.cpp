#include "console/entry_mark.h"

#include <algorithm>

namespace barnvent {

EntryMark markEntry(const Console& console) {
    return EntryMark{console.cursorX(), console.cursorY(), console.scrollCount(), console.linesTyped()};
}

int entryRow(const Console& console, const EntryMark& mark) {
    return std::max(1, mark.y - static_cast<int>(console.scrollCount() - mark.scrolls));
}

void returnToEntry(Console& console, const EntryMark& mark) {
    console.gotoXY(mark.x, entryRow(console, mark));
}

void refuseEntry(Console& console, const EntryMark& mark) {
    console.dropLine();
    console.bell();
    console.eraseEchoSince(mark.linesTyped);
    returnToEntry(console, mark);
    console.clearToEndOfLine();
}

} // namespace barnvent
