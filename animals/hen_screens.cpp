#include "animals/hen_screens.h"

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

using namespace pc;

// What the sensible and the latent coefficient screens of a bird do not share: their colours
// and every text, each placed by its own leading blanks.
struct HenCoefficientScreen {
    int outerBackground;
    int frameColour;
    int descriptionColour;
    std::string_view heading;      // row 2
    std::string_view form;         // row 3
    std::string_view polynomial;   // row 5
    std::string_view temperature;  // row 7
    std::string_view perKg;        // row 8
    std::string_view bird;         // row 9
    std::string_view coefficients; // row 11
    CoefficientRows rows;          // rows 13 to 15, and the prompts for a new value
    std::string_view question;     // row 17
    HeatKind kind;
};

constexpr HenCoefficientScreen sensibleScreen{
    red,
    red,
    cyan,
    "        Sensible heat production is expressed as",
    "        a second order polynomial of the form:",
    "                 a + bT + cT^2",
    "     where T is ambient air temperature in Celsius,",
    "     and heat production is watts per kg of body mass.",
    "                  (for a 1.8 kg bird",
    "     Coefficients for sensible heat production are:",
    {{
        {Term::a, "                  a = ", "            enter new value of a: "},
        {Term::b, "                  b = ", "            enter new value of b: "},
        {Term::c, "                  c = ", "            enter new value of c: "},
    }},
    "       Do you wish to change a, b, c or n (none)? ",
    HeatKind::sensible,
};

// "Latest" is what the bird's latent heat screen has always said.
constexpr HenCoefficientScreen latentScreen{
    green,
    green,
    yellow,
    "         Latest heat production is expressed as",
    "         a second order polynomial of the form:",
    "                   a + bT + cT^2",
    "      where T is ambient air temperature in Celsius,",
    "      and heat production is watts per kg of body mass.",
    "                   (for a 1.8 kg bird",
    "      Coefficients for latent heat production are:",
    {{
        {Term::a, "                   a = ", "            enter new value of a "},
        {Term::b, "                   b = ", "            enter new value of b "},
        {Term::c, "                   c = ", "            enter new value of c "},
    }},
    "        Do you wish to change a, b, c or n (none)? ",
    HeatKind::latent,
};

constexpr ValuePrompt henValuePrompt{1, 17, lightRed, false, true, 0, 0};

void showHenCoefficients(Console& console, const HenCoefficientScreen& screen, const HeatPolynomial& values) {
    console.setWindow(1, 1, 80, 24);
    console.setBackground(screen.outerBackground);
    console.clearWindow();
    console.setWindow(3, 2, 78, 23);
    console.setBackground(black);
    console.clearWindow();
    console.setWindow(9, 3, 72, 23);
    console.setTextColor(screen.frameColour);
    drawDoubleFrame(console, 1, 1, 63, 20);
    console.setTextColor(screen.descriptionColour);
    console.setWindow(11, 4, 68, 22);
    console.gotoXY(1, 2);
    console.writeLine(screen.heading);
    console.writeLine(screen.form);
    console.writeLine();
    console.writeLine(screen.polynomial);
    console.writeLine();
    console.writeLine(screen.temperature);
    console.writeLine(screen.perKg);
    console.writeLine(screen.bird);
    console.writeLine();
    console.writeLine(screen.coefficients);
    console.writeLine();
    for (const CoefficientRow& coefficient : screen.rows) {
        console.write(coefficient.label);
        console.writeExponent(values[coefficient.term], coefficientWidth);
        console.writeLine();
    }
    console.writeLine();
    console.write(screen.question);
}

void editHenCoefficients(Session& session, const HenCoefficientScreen& screen) {
    const CoefficientEditor editor{screen.kind, AnimalSlot::layingHens, &screen.rows, henValuePrompt};
    editCoefficients(session, editor, [&screen](Console& console, const HeatPolynomial& values) {
        showHenCoefficients(console, screen, values);
    });
}

} // namespace

void editHenFlock(Session& session) {
    Console& console = session.console;
    Scenario& scenario = session.scenario;
    constexpr int questionRow = 7;
    for (;;) {
        openFramedScreen(console, blue, 23, lightRed);
        console.setWindow(14, 8, 66, 20);
        drawDoubleFrame(console, 1, 1, 52, 11);
        console.setWindow(15, 10, 64, 17);
        console.setTextColor(yellow);
        console.gotoXY(1, 1);
        console.writeLine("   First you must specify the number of layers");
        console.writeLine("   and their average body mass (kilograms)");
        console.writeLine();
        console.write("       a) Number of layers: ");
        console.writeFixed(scenario.henCount, 6, 0, Console::restOfRow);
        console.writeLine();
        console.write("       b) Average body mass, kg: ");
        console.writeFixed(scenario.henMass, 4, 1, Console::restOfRow);
        console.writeLine();
        console.writeLine();
        console.write(" Which do you wish to change? a, b or n (none)? ");
        readChoice(console, session.answerKey, "ABN");
        switch (upperKey(session.answerKey)) {
        case 'A':
            console.gotoXY(1, questionRow);
            console.clearToEndOfLine();
            console.write("      How many layers will there be? ");
            readHerdValue(session, scenario.henCount, AnimalKind::layers);
            break;
        case 'B':
            console.gotoXY(1, questionRow);
            console.clearToEndOfLine();
            console.write("      What will be the average body mass? ");
            readHerdValue(session, scenario.henMass, AnimalKind::layers, HerdValue::bodyMass);
            break;
        default:
            return;
        }
    }
}

void editHenSensibleCoefficients(Session& session) {
    editHenCoefficients(session, sensibleScreen);
}

void editHenLatentCoefficients(Session& session) {
    editHenCoefficients(session, latentScreen);
}

} // namespace barnvent
