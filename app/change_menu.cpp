#include "app/change_menu.h"

#include "animals/animal_dispatch.h"
#include "console/console.h"
#include "console/input_routines.h"
#include "console/pc_colours.h"
#include "entry/animal_kind_screen.h"
#include "entry/building_screens.h"
#include "entry/outdoor_assumptions.h"
#include "entry/setpoint_screens.h"
#include "graph/graphics_platform.h"

#include <array>
#include <string_view>

namespace barnvent {

namespace {

constexpr std::array<std::string_view, 7> menuItems{
    "o) Outside Conditions",
    "i) Inside Conditions",
    "a) Animal Data",
    "b) Building Data",
    "e) Everything (Start Over)",
    "n) NOTHING ELSE, redraw graph",
    "q) Quit the program and do nothing",
};

void drawChangeMenu(Console& console) {
    console.setWindow(1, 1, 80, 25);
    console.setBackground(pc::red);
    console.clearWindow();
    console.setTextColor(pc::yellow);
    console.gotoXY(1, 8);
    console.writeBlanks(15);
    console.writeLine("Which Of The Following Do You Wish To Change?");
    console.writeLine();
    for (std::string_view item : menuItems) {
        console.writeBlanks(25);
        console.writeLine(item);
    }
    console.gotoXY(1, 18);
    console.writeBlanks(15);
    console.write("Which Is Your Choice (o, i, a, b, e, n, q)? ");
}

// Waits at the end of the prompt for one of the menu's letters.
char readMenuChoice(Session& session) {
    Console& console = session.console;
    const int promptX = console.cursorX();
    const int promptY = console.cursorY();
    constexpr std::string_view choices = "OIABENQ";
    for (;;) {
        console.gotoXY(promptX, promptY);
        console.clearToEndOfLine();
        session.answerKey = console.readKey();
        const char upper = upperKey(session.answerKey);
        if (upper != 0 && choices.find(upper) != std::string_view::npos) return upper;
    }
}

} // namespace

ChangeOutcome changeMenu(Session& session) {
    Console& console = session.console;
    for (;;) {
        closeGraphics(session);
        console.setTextMode80x25();
        drawChangeMenu(console);
        switch (readMenuChoice(session)) {
        case 'O':
            introduceAssumptions(session);
            editOutdoorAssumptions(session);
            break;
        case 'I':
            enterSetpoints(session);
            changeSetpoints(session);
            break;
        case 'A':
            chooseAnimalKind(session);
            enterAnimalData(session);
            break;
        case 'B':
            enterBuildingData(session);
            changeBuildingData(session);
            break;
        case 'E':
            dataEntryPhase(session);
            return ChangeOutcome::redraw;
        case 'N':
            return ChangeOutcome::redraw;
        default:
            restoreTextScreen(session);
            return ChangeOutcome::quit;
        }
    }
}

} // namespace barnvent
