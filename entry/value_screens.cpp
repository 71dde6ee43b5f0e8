#include "entry/value_screens.h"

#include "console/console.h"
#include "console/entry_mark.h"
#include "console/input_routines.h"
#include "console/pc_colours.h"

namespace barnvent {

namespace {

using namespace pc;

// The frame and its inside, where the values are typed and retyped.
void useFrameInside(Console& console) {
    console.setWindow(15, 2, 66, 19);
}

} // namespace

void runFramedEntryScreen(Session& session, const FramedEntryScreen& screen) {
    Console& console = session.console;
    console.setBackground(black);
    console.setWindow(1, 1, 80, 25);
    console.clearWindow();
    console.setTextColor(magenta);
    drawDoubleFrame(console, 13, 1, 68, 20);
    useFrameInside(console);
    console.setTextColor(cyan);
    console.gotoXY(1, 2);
    for (std::string_view line : screen.heading) console.writeLine(line);
    console.writeLine();
    for (const EntryPrompt& entry : screen.prompts) {
        for (std::string_view line : entry.lines) console.writeLine(line);
        console.writeLine();
        console.write(entry.prompt);
        console.setTextColor(white);
        double& field = session.scenario.*entry.field;
        const EntryMark mark = markEntry(console);
        // A long value wraps onto the empty row below its prompt and no further, and what follows
        // keeps its place below that row, where the change box looks for the prompts.
        console.limitEchoToRow(mark.y + 1);
        for (;;) {
            readValueInRange(console, field, entry.range, Refusal::silent, entry.after, entry.toStored);
            if (entry.isUsable == nullptr || entry.isUsable(session.scenario)) break;
            refuseEntry(console, mark);
        }
        if (entry.after == AfterRead::lineBreak) console.gotoXY(1, entryRow(console, mark) + 2);
        console.setTextColor(cyan);
    }
    if (screen.afterEntry != nullptr) screen.afterEntry(session.scenario);
}

namespace {

// Types one value again where it was first typed. A value that would not stay a number in the
// stored unit, or that the rest of the program cannot use, is turned away and typed again at the
// same place.
void retypeValue(Session& session, const ValueChange& change) {
    Console& console = session.console;
    useFrameInside(console);
    // The earlier value goes whole, also where it was longer than its columns or its echo wrapped
    // onto the empty row below; the new one may wrap there again, and no further.
    console.gotoXY(change.x, change.y);
    console.writeBlanks(entryColumns);
    console.clearToEndOfLine();
    console.writeLine();
    console.clearToEndOfLine();
    console.gotoXY(change.x, change.y);
    console.limitEchoToRow(change.y + 1);
    const EntryMark mark = markEntry(console);
    double& field = session.scenario.*change.field;
    for (;;) {
        double typed = 0;
        readNumber(console, typed);
        if (change.toStored.keepsAsNumber(typed)) {
            field = change.toStored(typed);
            if (change.isUsable == nullptr || change.isUsable(session.scenario)) break;
        }
        refuseEntry(console, mark);
    }
    if (change.afterChange != nullptr) change.afterChange(session.scenario);
}

} // namespace

void runChangeBox(Session& session, const ChangeBox& box) {
    Console& console = session.console;
    for (;;) {
        if (box.eachPass != nullptr) box.eachPass(session.scenario);
        console.setWindow(10, 21, 71, 25);
        console.setBackground(blue);
        console.setTextColor(white);
        console.clearWindow();
        console.gotoXY(8, 2);
        console.write(box.invitation);
        console.gotoXY(6, 3);
        console.write(box.choices);
        console.gotoXY(16, 4);
        console.write(box.prompt);
        console.gotoXY(45, 4);
        readChoice(console, session.answerKey, box.keys);
        console.setBackground(black);
        console.setTextColor(white);
        const char key = upperKey(session.answerKey);
        if (key == 'N') return;
        for (const ValueChange& change : box.changes) {
            if (change.key == key) retypeValue(session, change);
        }
    }
}

} // namespace barnvent
