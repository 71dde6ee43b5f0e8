#include "animals/hen_screens.h"

#include "animals/body_mass_entry.h"
#include "animals/coefficient_field.h"
#include "console/input_routines.h"
#include "console/pc_colours.h"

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
    std::string_view heading;          // row 2
    std::string_view form;             // row 3
    std::string_view polynomial;       // row 5
    std::string_view temperature;      // row 7
    std::string_view perKg;            // row 8
    std::string_view bird;             // row 9
    std::string_view coefficients;     // row 11
    std::string_view termLabels[3];    // rows 13 to 15, before the value
    std::string_view question;         // row 17
    std::string_view changePrompts[3]; // for a, b and c
    HeatKind kind;
};

constexpr HenCoefficientScreen sensibleScreen{
    4,
    4,
    3,
    "        Sensible heat production is expressed as",
    "        a second order polynomial of the form:",
    "                 a + bT + cT^2",
    "     where T is ambient air temperature in Celsius,",
    "     and heat production is watts per kg of body mass.",
    "                  (for a 1.8 kg bird",
    "     Coefficients for sensible heat production are:",
    {"                  a = ", "                  b = ", "                  c = "},
    "       Do you wish to change a, b, c or n (none)? ",
    {"            enter new value of a: ", "            enter new value of b: ",
     "            enter new value of c: "},
    HeatKind::sensible,
};

// "Latest" is what the bird's latent heat screen has always said.
constexpr HenCoefficientScreen latentScreen{
    2,
    2,
    14,
    "         Latest heat production is expressed as",
    "         a second order polynomial of the form:",
    "                   a + bT + cT^2",
    "      where T is ambient air temperature in Celsius,",
    "      and heat production is watts per kg of body mass.",
    "                   (for a 1.8 kg bird",
    "      Coefficients for latent heat production are:",
    {"                   a = ", "                   b = ", "                   c = "},
    "        Do you wish to change a, b, c or n (none)? ",
    {"            enter new value of a ", "            enter new value of b ",
     "            enter new value of c "},
    HeatKind::latent,
};

void editHenCoefficients(Session& session, const HenCoefficientScreen& screen) {
    Console& console = session.console;
    HeatCoefficientTable& table = session.scenario.heatCoefficients;
    constexpr int questionRow = 17;
    for (;;) {
        console.setWindow(1, 1, 80, 24);
        console.setBackground(screen.outerBackground);
        console.clearWindow();
        console.setWindow(3, 2, 78, 23);
        console.setBackground(0);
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
        for (Term term : allTerms) {
            console.write(screen.termLabels[static_cast<std::size_t>(term)]);
            console.writeExponent(table.at(screen.kind, term, AnimalSlot::layingHens), coefficientWidth);
            console.writeLine();
        }
        console.writeLine();
        console.write(screen.question);
        readChoice(console, session.answerKey, "ABCN");
        const char choice = upperKey(session.answerKey);
        if (choice == 'N') return;
        const auto term = static_cast<Term>(choice - 'A');
        console.gotoXY(1, questionRow);
        console.clearToEndOfLine();
        console.setTextColor(lightRed);
        console.write(screen.changePrompts[static_cast<std::size_t>(term)]);
        readNumber(console, table.at(screen.kind, term, AnimalSlot::layingHens));
    }
}

} // namespace

void editHenFlock(Session& session) {
    Console& console = session.console;
    Scenario& scenario = session.scenario;
    constexpr int questionRow = 7;
    for (;;) {
        openFramedScreen(console, 1, 23, lightRed);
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
            readNumber(console, scenario.henCount);
            break;
        case 'B':
            console.gotoXY(1, questionRow);
            console.clearToEndOfLine();
            console.write("      What will be the average body mass? ");
            readBodyMass(console, scenario.henMass);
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
