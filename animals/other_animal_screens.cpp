#include "animals/other_animal_screens.h"

#include "animals/coefficient_editor.h"
#include "animals/herd_reductions.h"
#include "console/console.h"
#include "console/input_routines.h"
#include "console/pc_colours.h"
#include "scenario/heat_coefficients.h"

#include <string_view>

namespace barnvent {

namespace {

using namespace pc;

// Row 3 of either explanation: the polynomial in green within yellow text. The line is longer
// than the window is wide and runs on into row 4 by the console's own wrap.
void writePolynomialForm(Console& console) {
    console.setTextColor(yellow);
    console.write(" form:");
    console.setTextColor(green);
    console.write(" (a + bT + cT^2) ");
    console.setTextColor(yellow);
    console.write(" where T is ambient air temperature in");
    console.write(" Celsius and heat production is watts for the entire animal population, not per kg!");
    console.writeLine();
}

void explainOtherSensibleHeat(Console& console) {
    console.gotoXY(1, 2);
    console.setTextColor(yellow);
    console.writeLine(" Sensible heat production is expressed as a second order polynomial of the");
    writePolynomialForm(console);
    console.setTextColor(lightRed);
    console.write("   NOTE: The value of a must be greater than 3000 for the program to work!");
    console.setTextColor(yellow);
}

// What the sensible and the latent editor do not share.
struct OtherCoefficientScreen {
    std::string_view heading; // row 7
    HeatKind kind;
};

constexpr OtherCoefficientScreen sensibleScreen{
    "            Current coefficients for sensible heat production are:", HeatKind::sensible};
constexpr OtherCoefficientScreen latentScreen{
    "            Current coefficients for latent heat production are:", HeatKind::latent};

constexpr CoefficientRows otherRows{{
    {Term::a, "                           a = ", "enter new value of a: "},
    {Term::b, "                           b = ", "enter new value of b: "},
    {Term::c, "                           c = ", "enter new value of c: "},
}};

constexpr int questionRow = 13;
constexpr ValuePrompt otherValuePrompt{19, questionRow, green, false, true, 0, 0};

// Each pass writes rows 6 to 13 of the window over what stands there; the explanation above
// them stays.
void showOtherCoefficients(Console& console, const OtherCoefficientScreen& screen,
                           const HeatPolynomial& values) {
    console.gotoXY(1, 6);
    console.setTextColor(yellow);
    console.writeLine();
    console.writeLine(screen.heading);
    console.writeLine();
    for (const CoefficientRow& coefficient : otherRows) {
        console.write(coefficient.label);
        console.writeExponent(values[coefficient.term], coefficientWidth);
        console.writeLine();
    }
    console.writeLine();
    console.write("                  Do you wish to change a, b, c, or n (none)? ");
    // A long line typed at the last change may reach past the question: nothing of it stays.
    console.clearToEndOfLine();
}

void editOtherCoefficients(Session& session, const OtherCoefficientScreen& screen) {
    const CoefficientEditor editor{screen.kind, AnimalSlot::otherAnimals, &otherRows, otherValuePrompt};
    editCoefficients(session, editor, [&screen](Console& console, const HeatPolynomial& values) {
        showOtherCoefficients(console, screen, values);
    });
}

} // namespace

void enterOtherAnimals(Session& session) {
    Console& console = session.console;
    console.setWindow(1, 1, 80, 25);
    console.setBackground(black);
    console.clearWindow();

    // The header: a brown strip framed in black over the top four rows.
    console.setWindow(1, 1, 80, 5);
    console.setBackground(brown);
    console.clearWindow();
    console.setTextColor(black);
    drawDoubleFrame(console, 1, 1, 80, 4);
    console.setBackground(black);
    console.gotoXY(1, 5);
    console.clearToEndOfLine();
    console.setBackground(brown);
    console.setWindow(2, 2, 79, 3);
    console.gotoXY(1, 1);
    console.write("   You chose an \"other\" type animal, you must now enter heat production data");
    console.gotoXY(1, 2);
    console.write("       Sensible and latent heat coefficients must be for ALL the animals");

    // The body: a green frame from screen row 7 to 23, its inside the window of the branch.
    console.setWindow(1, 7, 80, 25);
    console.setBackground(black);
    console.setTextColor(green);
    drawDoubleFrame(console, 1, 1, 80, 17);
    console.setWindow(2, 8, 79, 22);

    explainOtherSensibleHeat(console);
    editOtherSensibleCoefficients(session);
    console.clearWindow();
    explainOtherLatentHeat(session);
    editOtherLatentCoefficients(session);
    computeOtherHerdPolynomials(session.scenario);
}

void editOtherSensibleCoefficients(Session& session) {
    editOtherCoefficients(session, sensibleScreen);
}

void explainOtherLatentHeat(Session& session) {
    Console& console = session.console;
    console.gotoXY(1, 2);
    console.setTextColor(yellow);
    console.writeLine(" Latent heat production is expressed as a second order polynomial of the");
    writePolynomialForm(console);
}

void editOtherLatentCoefficients(Session& session) {
    editOtherCoefficients(session, latentScreen);
}

} // namespace barnvent
