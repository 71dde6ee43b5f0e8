#pragma once

#include "entry/units.h"
#include "entry/value_entry.h"
#include "scenario/scenario.h"
#include "session/session.h"

#include <span>
#include <string_view>

namespace barnvent {

// The building and setpoint screens are one pair of screens told apart by these tables: a framed
// screen on which the three values are typed one after another, and a blue box below the frame in
// which the user picks any of them to type again.

// One value asked for on the framed entry screen.
struct EntryPrompt {
    std::span<const std::string_view> lines; // what the value is, each line ended, then an empty line
    std::string_view prompt;                 // the value is typed just behind it
    double Scenario::*field = nullptr;
    ValueRange range; // of the typed value
    AfterRead after = AfterRead::lineBreak;
    UnitConversion toStored = asTyped;
    bool (*isUsable)(const Scenario&) = nullptr; // nullptr: any number in range is stored
};

struct FramedEntryScreen {
    std::span<const std::string_view> heading; // rows 2 to 4, then an empty row
    std::span<const EntryPrompt> prompts;
    void (*afterEntry)(Scenario&) = nullptr; // derives what follows from the values typed
};

void runFramedEntryScreen(Session& session, const FramedEntryScreen& screen);

// One value the change box lets the user type again where it was first typed.
struct ValueChange {
    char key = 0; // upper case
    int x = 1;    // where the entry screen's prompt left the cursor
    int y = 1;
    double Scenario::*field = nullptr;
    UnitConversion toStored = asTyped;
    void (*afterChange)(Scenario&) = nullptr;    // derives what follows from the new value
    bool (*isUsable)(const Scenario&) = nullptr; // nullptr: any number is stored
};

struct ChangeBox {
    std::string_view invitation; // row 2
    std::string_view choices;    // row 3
    std::string_view prompt;     // row 4
    std::string_view keys;       // accepted, upper case; N ends the box
    std::span<const ValueChange> changes;
    void (*eachPass)(Scenario&) = nullptr; // runs before the box is drawn, on every pass
};

void runChangeBox(Session& session, const ChangeBox& box);

} // namespace barnvent
