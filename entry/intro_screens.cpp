#include "entry/intro_screens.h"

#include "console/input_routines.h"
#include "console/pc_colours.h"
#include "entry/screen_text.h"
#include "entry/units.h"
#include "entry/value_entry.h"
#include "physics/moist_air.h"

#include <array>
#include <string_view>

namespace barnvent {

namespace {

using namespace pc;

// Density of dry air at 20 C and sea-level pressure, kg/m3.
constexpr double seaLevelDryAirDensity = 1.2041;

constexpr std::string_view authorshipNotice = "barnvent - free software for barn designers";
constexpr std::string_view welcomeLine = "Welcome to BARNVENT, the barn ventilation graph program";

constexpr std::array<std::string_view, 3> titlePurpose{
    "This program calculates and sketches ventilation graphs",
    "  for animal housing, based on temperature, relative",
    "        humidity, and carbon dioxide control.",
};
constexpr std::array<std::string_view, 4> titlePrinterNote{
    "PLEASE NOTE: If you will wish to have a printed copy",
    "             of your graphs (and it is recommended",
    "             that you do) then be sure your printer",
    "             is prepared for it.",
};
constexpr std::array<std::string_view, 4> titleGraphicsSetup{
    "To configure your system to print graphics output,",
    "first press <ctrl><break> to exit this program.  Then",
    "run the GRAPHICS routine which is on your DOS disk,",
    "and call this program again.",
};

constexpr std::array<std::string_view, 12> graphDefinition{
    "A ventilation graph is a means to display the ventilation",
    "rates which would be required in a barn for temperature, ",
    "relative humidity, and carbon dioxide control within the",
    "airspace.  It is drawn for given values of inside environmental",
    "conditions, a known animal population, prescribed building",
    "thermal conditions, and a range of outside temperatures up",
    "to the inside air temperature.  The primary use of a graph",
    "such as this is to choose the minimum ventilation rate during",
    "cold weather, if the minimum ventilation rate is to be fixed.",
    "Otherwise, the calculations which are used to determine the",
    "graph could be used to control the winter ventilation when",
    "computerized control of barn environment is considered.",
};
constexpr std::array<std::string_view, 4> criticalRate{
    "At any outside air temperature, either temperature, relative",
    "humidity or carbon dioxide level will determine the minimum",
    "ventilation rate.  The critical ventilation rate will be the",
    "one which requires the highest ventilation rate.",
};

constexpr std::array<std::string_view, 5> assumptionsIntroduction{
    "There are several assumptions built into the program which",
    "you may change at this time.  They are assumptions for the",
    "outdoors relative humidity, the outdoors carbon dioxide",
    "level, the atmospheric air pressure, and the amount of",
    "supplemental heat (lights, motors, etc.) in the building.",
};

constexpr std::array<std::string_view, 5> readyNeeds{
    "You are now ready to enter the building and animal data.",
    "You will need to know the building UA value, the perimeter ",
    "and the perimeter heat loss factor, the desired inside air",
    "temperature and the design maximum relative humidity and",
    "carbon dioxide levels.",
};
constexpr std::array<std::string_view, 3> readyHeatData{
    "for the type of animal you choose, you may use the default",
    "data for sensible and latent heat production, or you may",
    "use your own, with the heat expressed as W per animal unit.",
};
constexpr std::array<std::string_view, 1> readyCoefficients{
    "  The data needed are: a, b and c for Q = a + bT + cT^2",
};
constexpr std::array<std::string_view, 6> readyWarning{
    "If you do not have that data available, then exit this ",
    "program with <Ctrl><Break> and determine it.  If you do",
    "have the data, then PRESS ANY KEY TO CONTINUE, and good",
    "luck with your calculations.  There are not checks in the",
    "program, so the data you enter should be reasonable to",
    "obtain reasonable results.",
};

// A pause for any key, the key kept in answerKey.
void waitForAnyKey(Session& session) {
    session.answerKey = session.console.readKey();
}

// The black screen inside a magenta border of two columns at each side and one row at top and bottom.
void openMagentaBorderedScreen(Console& console) {
    console.setWindow(1, 1, 80, 25);
    console.setBackground(magenta);
    console.clearWindow();
}

void useInsideOfMagentaBorder(Console& console) {
    console.setWindow(3, 2, 78, 24);
}

// One outdoor value the editor lets the user type again on row 18.
struct OutdoorChange {
    char key = 0; // upper case
    int blanks = 0;
    bool lineEndAfterBlanks = true;
    int promptX = 1;
    std::string_view prompt;
    int entryX = 0; // 0: just behind the prompt
    double Scenario::*field = nullptr;
    ValueRange range; // of the typed value
    UnitConversion toStored = asTyped;
    void (*afterChange)(Scenario&) = nullptr; // derives what follows from the accepted value
};

void updateAirPressure(Scenario& scenario) {
    scenario.airPressure = pressureFromElevation(scenario.elevation);
}

constexpr std::array<OutdoorChange, 4> outdoorChanges{{
    {'E',
     60,
     true,
     13,
     "Enter a new value of elevation, m: ",
     0,
     &Scenario::elevation,
     {-500, 5000},
     asTyped,
     updateAirPressure},
    {'S', 60, true, 11, "Enter new value of supplemental heat, kW: ", 54, &Scenario::supplementalHeat,
     anyNumber, fromKilowatts},
    {'C',
     60,
     true,
     11,
     "Enter new value of ambient CO2, ppm: ",
     0,
     &Scenario::outsideCO2,
     {0, 1000},
     fromPpm},
    {'H',
     70,
     false,
     11,
     "Enter new value of relative humidity, %: ",
     0,
     &Scenario::outsideRH,
     {0, 100},
     fromPercent},
}};

constexpr int choiceRow = 18;

void changeOutdoorValue(Session& session, const OutdoorChange& change) {
    Console& console = session.console;
    console.gotoXY(10, choiceRow);
    console.writeBlanks(change.blanks);
    if (change.lineEndAfterBlanks) console.writeLine();
    console.gotoXY(change.promptX, choiceRow);
    console.write(change.prompt);
    if (change.entryX != 0) console.gotoXY(change.entryX, choiceRow);
    double& field = session.scenario.*change.field;
    readValueInRange(console, field, change.range, Refusal::bell, AfterRead::nothing);
    field = change.toStored(field);
    if (change.afterChange) change.afterChange(session.scenario);
}

// One line of the assumptions list; a value wider than its field leaves nothing of an earlier,
// longer value behind it.
void writeAssumption(Console& console, std::string_view label, double value, int width, int decimals) {
    console.writeBlanks(19);
    console.write(label);
    console.writeFixed(value, width, decimals, Console::restOfRow);
    console.clearToEndOfLine();
    console.writeLine();
}

} // namespace

void showTitleScreen(Session& session) {
    Console& console = session.console;
    openMagentaBorderedScreen(console);
    console.gotoXY(24, 25);
    console.setTextColor(lightMagenta);
    console.write(authorshipNotice);
    useInsideOfMagentaBorder(console);
    console.setTextColor(white);
    console.setBackground(black);
    console.clearWindow();
    console.gotoXY(1, 2);
    console.writeBlanks(10);
    console.writeLine(welcomeLine);
    console.setTextColor(magenta);
    console.writeBlanks(10);
    console.writeLine("-------------------------------------------------------");
    console.setTextColor(white);
    console.writeLine();
    writeIndentedLines(console, 10, titlePurpose);
    console.writeLine();
    console.writeLine();
    writeIndentedLines(console, 11, titlePrinterNote);
    console.writeLine();
    console.writeLine();
    writeIndentedLines(console, 12, titleGraphicsSetup);
    console.gotoXY(1, 22);
    console.writeBlanks(24);
    console.write("Press any key to continue");
    waitForAnyKey(session);
}

void explainVentilationGraph(Session& session) {
    Console& console = session.console;
    console.setTextMode80x25();
    openMagentaBorderedScreen(console);
    useInsideOfMagentaBorder(console);
    console.setBackground(black);
    console.clearWindow();
    console.setTextColor(white);
    console.writeLine();
    console.writeBlanks(19);
    console.writeLine("FIRST...What is a Ventilation Graph?");
    console.writeLine();
    writeIndentedLines(console, 7, graphDefinition);
    console.writeLine();
    writeIndentedLines(console, 7, criticalRate);
    console.gotoXY(25, 22);
    console.write("Press Any Key to Continue");
    waitForAnyKey(session);
}

void introduceAssumptions(Session& session) {
    Console& console = session.console;
    console.setWindow(1, 1, 80, 25);
    console.setBackground(black);
    console.clearWindow();
    console.setTextColor(red);
    drawDoubleFrame(console, 1, 2, 80, 24);
    console.setTextColor(green);
    drawDoubleFrame(console, 2, 3, 79, 23);
    console.setWindow(3, 3, 78, 23);
    console.setTextColor(yellow);
    console.gotoXY(1, 3);
    writeIndentedLines(console, 9, assumptionsIntroduction);
    console.writeLine();
    console.writeLine();
    console.writeBlanks(15);
    console.writeLine("The data which are assumed are:");
    console.writeLine();
}

void editOutdoorAssumptions(Session& session) {
    Console& console = session.console;
    Scenario& scenario = session.scenario;
    for (;;) {
        console.setTextColor(yellow);
        if (scenario.airPressure == standardPressure) scenario.insideAirDensity = seaLevelDryAirDensity;
        console.gotoXY(1, 12);
        writeAssumption(console, "e) Elevation above sea level, m: ", scenario.elevation, 4, 0);
        writeAssumption(console, "    (corresponds to air pressure, kPa, of ", scenario.airPressure, 7, 3);
        writeAssumption(console, "s) Supplemental Heat, kW: ", scenario.supplementalHeat / 1000, 5, 1);
        writeAssumption(console, "c) Ambient carbon dioxide, ppm: ", scenario.outsideCO2 * 1000000, 4, 0);
        writeAssumption(console, "h) Ambient relative humidity, %: ", scenario.outsideRH * 100, 3, 0);
        console.writeLine();
        console.writeBlanks(9);
        console.write("Which would you like to change (e, s, c, h or n for none)? ");
        readChoice(console, session.answerKey, "ESCHN");
        console.setTextColor(green);
        const char key = upperKey(session.answerKey);
        if (key == 'N') return;
        for (const OutdoorChange& change : outdoorChanges) {
            if (change.key == key) changeOutdoorValue(session, change);
        }
    }
}

void showReadyScreen(Session& session) {
    Console& console = session.console;
    console.setTextMode80x25();
    console.setWindow(1, 1, 80, 25);
    console.setBackground(blue);
    console.clearWindow();
    console.setWindow(3, 2, 78, 24);
    console.setBackground(lightGrey);
    console.clearWindow();
    console.setWindow(5, 3, 76, 23);
    console.setBackground(black);
    console.clearWindow();
    console.writeLine();
    console.writeLine();
    writeIndentedLines(console, 7, readyNeeds);
    console.writeLine();
    writeIndentedLines(console, 7, readyHeatData);
    console.writeLine();
    writeIndentedLines(console, 7, readyCoefficients);
    console.writeLine();
    writeIndentedLines(console, 7, readyWarning, LastLineEnd::open);
    waitForAnyKey(session);
}

} // namespace barnvent
