#include "entry/intro_screens.h"

#include "console/console.h"
#include "console/pc_colours.h"
#include "entry/screen_text.h"

#include <array>
#include <string_view>

namespace barnvent {

namespace {

using namespace pc;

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
