#include "entry/animal_kind_screen.h"

#include "console/input_routines.h"
#include "console/pc_colours.h"

#include <array>
#include <string_view>

namespace barnvent {

namespace {

using namespace pc;

constexpr std::array<std::string_view, 12> choiceLines{
    "    NOW YOU SHOULD ENTER DATA TO RELATE",
    "    SENSIBLE AND LATENT HEAT PRODUCTION",
    "     OF THE ANIMALS TO AIR TEMPERATURE.",
    "",
    " First you must specify the type of animals",
    "",
    "             a. dairy cows",
    "             b. swine",
    "             c. layers",
    "             d. others",
    "",
    "   What is your choice? (a,b,c,d)",
};

} // namespace

bool animalKindFromKey(char key, AnimalKind& kind) {
    switch (upperKey(key)) {
    case 'A':
        kind = AnimalKind::dairyCows;
        return true;
    case 'B':
        kind = AnimalKind::swine;
        return true;
    case 'C':
        kind = AnimalKind::layers;
        return true;
    case 'D':
        kind = AnimalKind::others;
        return true;
    default:
        return false;
    }
}

void chooseAnimalKind(Session& session) {
    Console& console = session.console;
    console.setBackground(black);
    console.setWindow(1, 1, 80, 25);
    console.clearWindow();
    console.setWindow(17, 1, 62, 20);
    console.setBackground(red);
    console.clearWindow();
    // A red border of one column at each side and one row at top and bottom stays around it.
    console.setWindow(18, 2, 61, 19);
    console.setBackground(black);
    console.clearWindow();
    console.setTextColor(yellow);
    console.gotoXY(1, 4);
    for (std::string_view line : choiceLines) console.writeLine(line);
    console.gotoXY(38, 15);
    // The key stays as typed; every reader of the kind ignores its case.
    readChoice(console, session.scenario.animalKind, "ABCD");
}

} // namespace barnvent
