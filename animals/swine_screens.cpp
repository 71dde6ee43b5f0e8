#include "animals/swine_screens.h"

#include "animals/herd_reductions.h"
#include "animals/herd_value_entry.h"
#include "console/console.h"
#include "console/input_routines.h"
#include "console/pc_colours.h"
#include "scenario/scenario.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace barnvent {

namespace {

// Both swine herd screens sit in a brown band.
constexpr int bandColour = pc::brown;
constexpr int bandBottomRow = 21;

} // namespace

void explainSwineHeat(Session& session) {
    Console& console = session.console;
    openFramedScreen(console, bandColour, bandBottomRow, pc::lightRed);
    constexpr int textColumn = 15;
    console.gotoXY(textColumn, 2);
    console.write("Heat production from growing swine is expressed as");
    console.gotoXY(textColumn, 3);
    console.write("     a second degree polynomial of the form:");
    console.gotoXY(textColumn, 5);
    console.write("              a + bT + cT^2");
    console.gotoXY(textColumn, 7);
    console.write("    where T is ambient temperature in Celsius,");
    console.gotoXY(textColumn, 8);
    console.write("and heat production is watts per kg of body mass.");
    console.writeLine();
    console.writeLine();
    console.writeBlanks(8);
    console.writeLine("The coefficients (a, b, c) differ according to animal size.");
    console.writeBlanks(8);
    console.writeLine("The groups are 20, 40, 60, 80, 100, 140 and 180 kg animals.");
    console.writeLine();
    console.writeBlanks(10);
    console.writeLine("First enter the number of animals in each weight class");
    console.writeBlanks(10);
    console.writeLine("which you expect to be in the barn.");
    console.writeLine();
    console.writeBlanks(35);
    console.writeLine("press any key to continue");
    // The key is left waiting: it is the count screen's first answer.
    console.waitForKey();
}

void editPigCounts(Session& session) {
    Console& console = session.console;
    Scenario& scenario = session.scenario;
    struct ClassRow {
        std::string_view label;
        int countWidth; // so that every count ends in column 44
    };
    static constexpr ClassRow classRows[swineClassCount] = {
        {"a)  20 kg", 9}, {"b)  40", 12}, {"c)  60", 12}, {"d)  80", 12},
        {"e) 100", 12},   {"f) 140", 12}, {"g) 180", 12},
    };
    constexpr int questionRow = 15;
    constexpr int quitNoteColumn = 55;
    for (;;) {
        openFramedScreen(console, bandColour, bandBottomRow, pc::yellow);
        console.gotoXY(13, 2);
        console.write("Now specify the number of pigs in each weight class");
        console.gotoXY(29, 4);
        console.write("Weight      Number");
        console.gotoXY(29, 5);
        console.write("------      ------");
        console.gotoXY(quitNoteColumn, 8);
        console.write("To Quit");
        console.gotoXY(quitNoteColumn, 9);
        console.write("Enter Q..");
        console.gotoXY(8, questionRow);
        console.write("Which weight class (a, b, c, etc.) do you wish to change?");
        for (int swineClass = 0; swineClass < swineClassCount; ++swineClass) {
            const ClassRow& row = classRows[swineClass];
            console.gotoXY(27, 6 + swineClass);
            console.write(row.label);
            // A count too long for its field widens it to the right, up to "To Quit".
            console.writeFixed(scenario.pigsPerClass[static_cast<std::size_t>(swineClass)], row.countWidth, 0,
                               quitNoteColumn - console.cursorX());
        }
        console.gotoXY(67, questionRow);
        readChoice(console, session.answerKey, "ABCDEFGQ");
        if (upperKey(session.answerKey) == 'Q') break;
        const auto swineClass = static_cast<std::size_t>(upperKey(session.answerKey) - 'A');
        console.gotoXY(8, questionRow);
        console.writeBlanks(70);
        console.gotoXY(18, questionRow);
        console.write("How many pigs in weight class ");
        console.write(session.answerKey);
        console.write(" ?");
        console.gotoXY(53, questionRow);
        readHerdValue(session, scenario.pigsPerClass[swineClass], AnimalKind::swine);
    }
    computePigTotals(scenario);
}

} // namespace barnvent
