#pragma once

#include "console/console.h"

#include <limits>

namespace barnvent {

// Where an entry begins on the screen, found again even after a long typed line scrolled the window.
struct EntryMark {
    int x = 1;
    int y = 1;
    long scrolls = 0;
};
EntryMark markEntry(const Console& console);
void returnToEntry(Console& console, const EntryMark& mark);

// The typed values a first-entry prompt takes, both ends included.
struct ValueRange {
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
    bool contains(double value) const { return value >= lowest && value <= highest; }
};
constexpr ValueRange anyNumber{};
constexpr ValueRange notNegative{0, std::numeric_limits<double>::infinity()};

// How a prompt answers a number outside its range, and what follows each read.
enum class Refusal { silent, bell };
enum class AfterRead { nothing, lineBreak };

// One value typed at the cursor: its 10 columns are blanked and a number read there; while the
// number is outside `range` the entry is blanked and read again at the same place.
void readValueInRange(Console& console, double& field, ValueRange range, Refusal refusal, AfterRead after);

// Turns away a value that was read but cannot be used, as a token that is not a number is: the
// rest of the typed line goes, the bell sounds, and the cursor is back where the entry began with
// the row erased from there.
void refuseEntry(Console& console, const EntryMark& mark);

} // namespace barnvent
