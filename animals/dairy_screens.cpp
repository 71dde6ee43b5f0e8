#include "animals/dairy_screens.h"

#include "animals/coefficient_editor.h"
#include "animals/herd_value_entry.h"
#include "console/console.h"
#include "console/input_routines.h"
#include "console/pc_colours.h"
#include "scenario/heat_coefficients.h"
#include "scenario/scenario.h"

#include <string_view>

namespace barnvent {

namespace {

// The dairy screens: a green band, the black window inside it in yellow.
constexpr int bandColour = pc::green;
constexpr int bandBottomRow = 21;
constexpr int textColour = pc::yellow;
constexpr int answerColour = pc::green; // for the prompts of a change and what is typed there
constexpr int textColumn = 15;
constexpr int questionRow = 16;

// The explanation of the heat polynomial that heads every dairy screen, from row 3 on; row 2 is
// the screen's own.
void writePolynomialExplanation(Console& console) {
    console.gotoXY(textColumn, 3);
    console.write("     a second degree polynomial of the form:");
    console.gotoXY(textColumn, 5);
    console.write("               a + bT + cT^2");
    console.gotoXY(textColumn, 7);
    console.write(" where T is ambient air temperature in Celsius,");
    console.gotoXY(textColumn, 8);
    console.write("and heat production is watts per kg of body mass.");
}

// The herd screen's question gives way to a prompt; the answer is typed at `answerColumn`.
void askInPlaceOfQuestion(Console& console, std::string_view prompt, int answerColumn) {
    console.gotoXY(textColumn, questionRow);
    console.writeBlanks(60);
    console.gotoXY(textColumn, questionRow);
    console.write(prompt);
    console.gotoXY(answerColumn, questionRow);
}

// What the two coefficient screens of a cow do not share.
struct DairyCoefficientScreen {
    std::string_view heading;      // row 2
    std::string_view coefficients; // row 10
    HeatKind kind;
};

constexpr DairyCoefficientScreen sensibleScreen{
    "     Sensible Heat production is expressed as",
    "Coefficients for sensible heat production are:", HeatKind::sensible};
constexpr DairyCoefficientScreen latentScreen{
    "     Latent Heat production is expressed as",
    "Coefficients for latent heat production are:", HeatKind::latent};

constexpr CoefficientRows dairyRows{{
    {Term::a, "             a = ", "enter new value of a"},
    {Term::b, "             b = ", "enter new value of b"},
    {Term::c, "             c = ", "enter new value of c"},
}};

// The prompt takes the question's place with blanks behind it; the value is typed further right.
constexpr ValuePrompt dairyValuePrompt{textColumn, questionRow, answerColour, true, false, 40, 37};

void showDairyCoefficients(Console& console, const DairyCoefficientScreen& screen,
                           const HeatPolynomial& values) {
    openFramedScreen(console, bandColour, bandBottomRow, textColour);
    console.gotoXY(textColumn, 2);
    console.write(screen.heading);
    writePolynomialExplanation(console);
    console.gotoXY(textColumn, 10);
    console.write(screen.coefficients);
    int row = 12;
    for (const CoefficientRow& coefficient : dairyRows) {
        console.gotoXY(textColumn, row++);
        console.write(coefficient.label);
        console.writeExponent(values[coefficient.term], coefficientWidth);
    }
    console.gotoXY(textColumn, questionRow);
    console.write("Do you wish to change a, b, c, or n (none)");
    console.gotoXY(59, questionRow);
}

void editDairyCoefficients(Session& session, const DairyCoefficientScreen& screen) {
    const CoefficientEditor editor{screen.kind, AnimalSlot::dairyCows, &dairyRows, dairyValuePrompt};
    editCoefficients(session, editor, [&screen](Console& console, const HeatPolynomial& values) {
        showDairyCoefficients(console, screen, values);
    });
}

} // namespace

void editDairyHerd(Session& session) {
    Console& console = session.console;
    Scenario& scenario = session.scenario;
    for (;;) {
        openFramedScreen(console, bandColour, bandBottomRow, textColour);
        console.gotoXY(textColumn, 2);
        console.write("Heat production from dairy cows is expressed as");
        writePolynomialExplanation(console);
        console.gotoXY(textColumn, 10);
        console.write("First you need to specify the number of animals");
        console.gotoXY(textColumn, 11);
        console.write("and their average body mass (kilograms)");
        console.gotoXY(textColumn, 13);
        console.write("    a) Number of cows: ");
        console.writeFixed(scenario.cowCount, 3, 0, Console::restOfRow);
        console.gotoXY(textColumn, 14);
        console.write("    b) Average body mass, kg: ");
        console.writeFixed(scenario.cowMass, 3, 0, Console::restOfRow);
        console.gotoXY(textColumn, questionRow);
        console.write("Which do you wish to change: a, b, or n (none)?");
        console.gotoXY(65, questionRow);
        readChoice(console, session.answerKey, "ABN");
        console.setTextColor(answerColour);
        switch (upperKey(session.answerKey)) {
        case 'A':
            askInPlaceOfQuestion(console, "How many cows will there be? ", 45);
            readHerdValue(session, scenario.cowCount, AnimalKind::dairyCows);
            break;
        case 'B':
            askInPlaceOfQuestion(console, "What will be the average body mass, kg? ", 55);
            readHerdValue(session, scenario.cowMass, AnimalKind::dairyCows, HerdValue::bodyMass);
            break;
        default:
            return;
        }
    }
}

void editDairySensibleCoefficients(Session& session) {
    editDairyCoefficients(session, sensibleScreen);
}

void editDairyLatentCoefficients(Session& session) {
    editDairyCoefficients(session, latentScreen);
}

} // namespace barnvent
