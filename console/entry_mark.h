#pragma once

#include "console/console.h"

namespace barnvent {

// Where an entry begins on the screen. The echo of a long typed line, or Enter on the window's
// last row, scrolls the window; the mark finds the entry's place again all the same.
struct EntryMark {
    int x = 1;
    int y = 1;
    long scrolls = 0;
    long linesTyped = 0; // lines typed before the entry began: the later ones are its own
};

// The cursor's place, as the start of an entry.
EntryMark markEntry(const Console& console);

// The window row the entry now stands on: its own row, moved up by every scroll since it began
// (the top row if it scrolled out of the window).
int entryRow(const Console& console, const EntryMark& mark);

// The cursor back where the entry began.
void returnToEntry(Console& console, const EntryMark& mark);

// Turns away what was typed: the rest of the typed line goes (a number the user can no longer see
// must not be taken), the bell sounds, the echo of every line typed for the entry is erased (the
// rows it wrapped onto too), and the cursor is back where the entry began with the row erased from
// there, to be typed again.
void refuseEntry(Console& console, const EntryMark& mark);

} // namespace barnvent
