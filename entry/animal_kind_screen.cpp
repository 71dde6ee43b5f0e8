#include "entry/animal_kind_screen.h"

#include "console/console.h"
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

std::optional<AnimalKind> animalKindFromKey(char key) {
    switch (upperKey(key)) {
    case 'A':
        return AnimalKind::dairyCows;
    case 'B':
        return AnimalKind::swine;
    case 'C':
        return AnimalKind::layers;
    case 'D':
        return AnimalKind::others;
    default:
        return std::nullopt;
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
    // The choice is the kind's own: the key is not kept in answerKey.
    char key = 0;
    readChoice(console, key, "ABCD");
    session.scenario.animalKind = animalKindFromKey(key).value_or(session.scenario.animalKind);
}

} // namespace barnvent
