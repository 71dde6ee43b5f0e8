// Values at the edges of what can be typed, through whole runs of the program: each keeps the
// layout of every screen it stands on, shows as a number, and is read back as the user typed it.
#include "run_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace barnvent {
namespace {

const std::string largest = "1.7976931348623157e308";

// The keys of the first data entry up to the animal kind's screens, and up to the graph with a
// given herd.
std::string toAnimalKind() {
    return introKeys() + buildingKeys() + setpointKeys();
}

bool anyFrameShows(const ScriptedDevice& device, char ch) {
    for (const PresentedFrame& frame : device.frames()) {
        for (int row = 1; row <= 25; ++row) {
            for (int col = 1; col <= 80; ++col) {
                const std::uint8_t shown =
                    frame.isGraphics() ? frame.graphics().textAt(col, row) : frame.text().at(col, row).ch;
                if (shown == static_cast<std::uint8_t>(ch)) return true;
            }
        }
    }
    return false;
}

const PresentedFrame& lastWaited(const ScriptedDevice& device) {
    for (auto it = device.frames().rbegin(); it != device.frames().rend(); ++it) {
        if (it->waited) return *it;
    }
    return device.lastFrame();
}

// A run that must not have scrolled any screen nor shown an asterisk.
struct CheckedRun {
    explicit CheckedRun(const std::string& keys) : fixture(keys) { fixture.go(); }
    const ScriptedDevice& device() { return fixture.device(); }
    long scrolls() { return fixture.run.session().console.scrollCount(); }
    const Scenario& scenario() { return fixture.run.session().scenario; }
    RunFixture fixture;
};

// One value typed at one prompt: the screen waiting after it must equal the screen of the same
// keys with 1 typed there, except on `row` from `fromCol` to `toCol` (screen positions), where
// the value or its echo stands, and where the echo wrapped onto the row below: from the frame's
// inside (column 15) to `wrapToCol`.
struct LayoutCase {
    const char* name;
    std::string before;
    std::string value;
    std::string after;
    int row;
    int fromCol;
    int toCol;
    int wrapToCol = 0;          // 0: the echo stayed on its row
    std::string ordinary = "1"; // what the reference run types instead of the value
};

constexpr int frameInside = 15;

bool standsInEcho(const LayoutCase& c, int col, int row) {
    if (row == c.row) return col >= c.fromCol && col <= c.toCol;
    return row == c.row + 1 && col >= frameInside && col <= c.wrapToCol;
}

std::string dairyHerd() {
    return toAnimalKind() + "a";
}
std::string swineCounts() {
    return toAnimalKind() + "bx";
}
std::string henFlock() {
    return toAnimalKind() + "c";
}

const LayoutCase layoutCases[] = {
    // Building frame: the inside is columns 15 to 66, rows 2 to 19; the prompts end at columns 41
    // and 42 of rows 9, 13 and 18. A long value wraps onto the empty row below its prompt, except
    // below F, where that row is the frame's last.
    {"UA, widest", introKeys(), std::string(40, '9'), "{Enter}", 9, 42, 66, 29},
    {"UA, largest", introKeys(), largest, "{Enter}", 9, 42, 65},
    {"P, widest", introKeys() + "1000{Enter}", std::string(40, '9'), "{Enter}", 13, 41, 66, 28},
    {"F, widest", introKeys() + "1000{Enter}120{Enter}", std::string(40, '1'), "{Enter}", 18, 41, 65},
    {"F, large", introKeys() + "1000{Enter}120{Enter}", "1e306", "{Enter}", 18, 41, 65},
    {"UA changed, largest", introKeys() + buildingKeys().substr(0, buildingKeys().size() - 1) + "u",
     "-" + largest, "{Enter}", 9, 42, 65},
    // Setpoint frame, the same inside: T(IN) ends at column 43 of row 9, RH at 40 of row 13,
    // CO2 at 41 of row 17.
    {"T, widest", introKeys() + buildingKeys(), "-19.99999999999999999999999", "{Enter}", 9, 43, 66, 17},
    {"RH, widest", introKeys() + buildingKeys() + "20{Enter}", "0.0000000000000000000000001", "{Enter}", 13,
     40, 66},
    {"CO2 changed, large", introKeys() + buildingKeys() + "20{Enter}75{Enter}3000{Enter}c", "1e308",
     "{Enter}", 17, 41, 65},
    {"T changed, widest", introKeys() + buildingKeys() + "20{Enter}75{Enter}3000{Enter}t",
     "-200.000000000000000000001", "{Enter}", 9, 43, 66, 16},
    // Outdoor assumptions: supplemental heat stands from column 48 of row 16.
    {"supplemental heat, large", "xxs", "1e257", "{Enter}", 16, 48, 77},
    {"supplemental heat, widest", "xxs", std::string(40, '9'), "{Enter}", 16, 48, 77},
    {"supplemental heat, most negative", "xxs", "-1e305", "{Enter}", 16, 48, 77},
    // Dairy herd: the count and mass from columns 40 and 46 of rows 16 and 17, the coefficients
    // from column 34 of rows 15 to 17.
    {"cows, widest", dairyHerd() + "a", std::string(40, '1'), "{Enter}", 16, 40, 77},
    {"cow mass, largest", dairyHerd() + "b", largest, "{Enter}", 17, 46, 77},
    {"cow coefficient a, large", dairyHerd() + "na", "-1e300", "{Enter}", 15, 34, 44},
    {"cow coefficient c, tiny", dairyHerd() + "nnc", "-4.9e-324", "{Enter}", 17, 34, 44},
    // Pig counts end in column 46 of rows 9 to 15; "To Quit" stands from column 57.
    {"pigs of 180 kg, large", swineCounts() + "g", "1e300", "{Enter}", 15, 35, 56},
    {"pigs of 20 kg, widest", swineCounts() + "a", std::string(40, '1'), "{Enter}", 9, 35, 56},
    {"pigs of 60 kg, widest", swineCounts() + "c", std::string(40, '1'), "{Enter}", 11, 35, 56},
    // Swine coefficients: the 20 kg row is row 11, its values in columns 26 to 65.
    {"swine coefficients, large", swineCounts() + "qa", "-1e300 -1e-300 1e300", "{Enter}", 11, 26, 65, 0,
     "1 1 1"},
    // Laying hens: the count from column 43 of row 13, the mass from column 48 of row 14.
    {"layers, widest", henFlock() + "a", std::string(40, '1'), "{Enter}", 13, 43, 63},
    {"layer mass, largest", henFlock() + "b", largest, "{Enter}", 14, 48, 63},
    {"layer coefficient b, large", henFlock() + "nb", "-1e300", "{Enter}", 17, 33, 43},
    // Other animals: the coefficients from column 33 of rows 16 to 18.
    {"other a, large", toAnimalKind() + "da", "1e300", "{Enter}", 16, 33, 43},
    {"other c, large", toAnimalKind() + "dc", "-1e300", "{Enter}", 18, 33, 43},
};

TEST(Values, NoTypedValueScrollsOrOverwritesItsScreen) {
    for (const LayoutCase& c : layoutCases) {
        CheckedRun reference(c.before + c.ordinary + c.after);
        CheckedRun wide(c.before + c.value + c.after);
        EXPECT_EQ(wide.scrolls(), 0) << c.name;
        EXPECT_FALSE(anyFrameShows(wide.device(), '*')) << c.name;
        const PresentedFrame& shown = lastWaited(wide.device());
        const PresentedFrame& expected = lastWaited(reference.device());
        ASSERT_FALSE(shown.isGraphics()) << c.name;
        ASSERT_FALSE(expected.isGraphics()) << c.name;
        EXPECT_EQ(shown.cursor, expected.cursor) << c.name;
        for (int row = 1; row <= 25; ++row) {
            for (int col = 1; col <= 80; ++col) {
                if (standsInEcho(c, col, row)) continue;
                ASSERT_EQ(shown.text().at(col, row), expected.text().at(col, row))
                    << c.name << " at " << col << "," << row << "\n"
                    << shown.text().rowText(row) << "\n"
                    << expected.text().rowText(row);
            }
        }
    }
}

// The graph screen keeps its layout: the panel's labels in place with nothing in the last column,
// the tick labels beside the plot, the vertical title and the question box whole.
void expectGraphLayout(const GraphicsScreen& graph, const std::string& name) {
    const struct {
        int row;
        const char* label;
    } panel[] = {
        {1, "BUILDING DATA"},       {2, "  a) UA value:  "},        {3, "  b) perimeter:  "},
        {4, "  c) per. factor: "},  {6, "ENVIRONMENT SETPOINTS"},   {7, "  d) T inside:  "},
        {8, "  e) RH inside:  "},   {9, "  f) CO2 inside:  "},      {11, "OUTSIDE CONDITIONS"},
        {12, "  g) RH outside:  "}, {13, "  h) CO2 outside:  "},    {14, "  i) Air Pr.:  "},
        {16, "ANIMAL DATA"},        {21, "HEAT(kW) & MOIST(kg/s)"}, {22, "  m) Sensible: "},
        {23, "  n) Latent:   "},    {24, "  o) Total:    "},        {25, "  p) Moisture: "},
    };
    for (const auto& line : panel) {
        const std::string label(line.label);
        EXPECT_EQ(graphicsRowText(graph, line.row, 55, static_cast<int>(label.size())), label)
            << name << " row " << line.row;
    }
    for (int row = 1; row <= 25; ++row) {
        EXPECT_FALSE(graph.cellShowsText(80, row)) << name << " row " << row;
    }
    for (int row = 1; row <= 16; row += 3) {
        EXPECT_TRUE(graph.cellShowsText(5, row)) << name << " tick row " << row;
        EXPECT_FALSE(graph.cellShowsText(6, row)) << name << " tick row " << row;
    }
    EXPECT_FALSE(graph.cellShowsText(47, 17)) << name;
    EXPECT_EQ(graphicsRowText(graph, 19, 13, 27), "OUTDOORS AIR TEMPERATURE, C") << name;
    std::string title;
    for (int row = 2; row <= 15; ++row) title += graphicsRowText(graph, row, 48, 1);
    EXPECT_EQ(title, "AIR FLOW   CMS") << name;
    EXPECT_EQ(graphicsRowText(graph, 22, 2, 48), "I.....Use <PrtSc> to Obtain a Printed Copy ....I") << name;
    EXPECT_EQ(graphicsRowText(graph, 24, 2, 48), "I...Do You Wish to Change Conditions <y/n>?._..I") << name;
    EXPECT_EQ(graphicsRowText(graph, 25, 2, 48), "I" + std::string(46, '_') + "I") << name;
}

struct GraphCase {
    const char* name;
    std::string keys;
    int row;           // a panel row that shows the value
    const char* shown; // from column 55
};

const GraphCase graphCases[] = {
    // The herd that scrolled the whole graph screen up one row and wrapped its heat into the box.
    {"1e15 cows", toAnimalKind() + "aa1e15{Enter}nnn", 18, "  k) No. animals:  1E15"},
    {"UA 1e308", introKeys() + "1e308{Enter}120{Enter}1.5{Enter}n" + setpointKeys() + dairyKeys(), 2,
     "  a) UA value:    1E308"},
    {"widest F",
     introKeys() + "1000{Enter}120{Enter}" + std::string(126, '1') + "{Enter}n" + setpointKeys() +
         dairyKeys(),
     4, "  c) per. factor: 1.11E24"},
    {"CO2 inside 1e308 ppm",
     introKeys() + buildingKeys() + "20{Enter}75{Enter}3000{Enter}c1e308{Enter}n" + dairyKeys(), 9,
     "  f) CO2 inside:  1E308"},
    {"supplemental heat 1e257 kW", "xxs1e257{Enter}nx" + buildingKeys() + setpointKeys() + dairyKeys(), 7,
     "  d) T inside:     20.0"},
    {"RH inside tiny",
     introKeys() + buildingKeys() + "20{Enter}75{Enter}3000{Enter}h1e-300{Enter}n" + dairyKeys(), 8,
     "  e) RH inside:       0"},
    {"other animals of 1e300 W", toAnimalKind() + "da1e300{Enter}nn", 22, "  m) Sensible:    1E297"},
    {"other animals cooling by 1e300 W", toAnimalKind() + "da-1e300{Enter}nn", 22, "  m) Sensible:   -1E297"},
    {"1e11 layers", toAnimalKind() + "ca" + std::string(12, '1') + "{Enter}nnn", 18,
     "  k) No. hens: 1.11111E11"},
    {"layers of 1e308 kg", toAnimalKind() + "cb1e308{Enter}nnn", 19, "  l) Ave. wt., kg: 1E308"},
    {"cows of 1e308 kg", toAnimalKind() + "ab1e308{Enter}nnn", 19, "  l) Ave. wt., kg: 1E308"},
};

TEST(Values, NoTypedValueBreaksTheGraphScreen) {
    for (const GraphCase& c : graphCases) {
        CheckedRun run(c.keys);
        const PresentedFrame& last = run.device().lastFrame();
        ASSERT_TRUE(last.isGraphics()) << c.name;
        EXPECT_EQ(run.scrolls(), 0) << c.name;
        EXPECT_FALSE(anyFrameShows(run.device(), '*')) << c.name;
        const std::string shown(c.shown);
        EXPECT_EQ(graphicsRowText(last.graphics(), c.row, 55, static_cast<int>(shown.size())), shown)
            << c.name;
        expectGraphLayout(last.graphics(), c.name);
    }
}

TEST(Values, ALongEntryStaysOnItsRowAndTheFrameKeepsItsHeading) {
    CheckedRun run(introKeys() + "1000{Enter}120{Enter}" + std::string(126, '1') + "{Enter}");
    // The F prompt leaves 25 columns before the frame's inside ends; the rest rings.
    EXPECT_EQ(run.device().bells(), 126 - 25);
    EXPECT_EQ(run.scrolls(), 0);
    EXPECT_EQ(run.scenario().perimeterFactor, std::stod(std::string(25, '1')));
    const TextScreen& screen = lastWaited(run.device()).text();
    EXPECT_EQ(screen.text(15, 3, 50), "    NOW ENTER THE BUILDING THERMAL CHARACTERISTICS");
    EXPECT_EQ(screen.text(41, 18, 26), std::string(25, '1') + ' ');
    EXPECT_EQ(screen.text(15, 19, 52), std::string(52, ' '));
}

TEST(Values, HalvesShowAsTyped) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"1.45", "  c) per. factor:   1.5"},
                 {"0.15", "  c) per. factor:   0.2"},
                 {"2.25", "  c) per. factor:   2.3"},
                 {"2.5", "  c) per. factor:   2.5"}};
    for (const auto& c : cases) {
        CheckedRun run(introKeys() + "1000{Enter}120{Enter}" + c.typed + "{Enter}n" + setpointKeys() +
                       dairyKeys());
        ASSERT_TRUE(run.device().lastFrame().isGraphics()) << c.typed;
        EXPECT_EQ(graphicsRowText(run.device().lastFrame().graphics(), 4, 55, 23), c.shown) << c.typed;
    }
    // A coefficient of 9.9995 in the swine screens' ten-column field.
    CheckedRun swine(toAnimalKind() + "bxqa9.9995 0 0{Enter}");
    EXPECT_EQ(lastWaited(swine.device()).text().text(26, 11, 10), " 1.000E+01");
}

// A value that would not stay a number is refused with the bell and typed again at the same place;
// what is accepted then shows as a number.
struct RefusalCase {
    const char* name;
    std::string keys;
    double Scenario::*field;
    double stored;
};

TEST(Values, AValueThatWouldNotStayANumberIsTypedAgain) {
    const RefusalCase cases[] = {
        {"supplemental heat 1e306 kW", "xxs1e306{Enter}5{Enter}", &Scenario::supplementalHeat, 5000},
        {"CO2 inside of the largest double",
         introKeys() + buildingKeys() + "20{Enter}75{Enter}3000{Enter}c" + largest + "{Enter}1000{Enter}",
         &Scenario::insideCO2, 0.001},
        {"1e306 cows", toAnimalKind() + "aa1e306{Enter}80{Enter}", &Scenario::cowCount, 80},
        {"P times F beyond a double", introKeys() + "1000{Enter}1e300{Enter}1e10{Enter}2{Enter}",
         &Scenario::perimeterFactor, 2},
        {"perimeter changed beyond a double",
         introKeys() + "1000{Enter}120{Enter}1e300{Enter}p1e10{Enter}7{Enter}", &Scenario::perimeter, 7},
    };
    for (const RefusalCase& c : cases) {
        CheckedRun run(c.keys);
        EXPECT_EQ(run.device().bells(), 1) << c.name;
        EXPECT_EQ(run.scenario().*c.field, c.stored) << c.name;
        EXPECT_EQ(run.scrolls(), 0) << c.name;
    }
}

TEST(Values, ACoefficientThatWouldMakeTheHerdsHeatOverflowIsTypedAgain) {
    CheckedRun run(toAnimalKind() + "ana1e308{Enter}2{Enter}nn");
    EXPECT_EQ(run.device().bells(), 1);
    EXPECT_EQ(run.scenario().heatCoefficients.at(HeatKind::sensible, Term::a, AnimalSlot::dairyCows), 2);
    ASSERT_TRUE(run.device().lastFrame().isGraphics());
    expectGraphLayout(run.device().lastFrame().graphics(), "cow a");
    EXPECT_FALSE(anyFrameShows(run.device(), '*'));
}

TEST(Values, AHugeSwineClassHasTheMeanMassOfItsPigs) {
    // With the default coefficients 1e307 pigs of 180 kg give off more heat than a double holds.
    CheckedRun refused(toAnimalKind() + "bxg1e307{Enter}");
    EXPECT_EQ(refused.device().bells(), 1);
    EXPECT_EQ(refused.scenario().pigsPerClass[6], 10);
    // With no heat from that class, the herd is shown: the mean mass is 180 kg.
    const std::string noHeatFrom180kg = "g0 0 0{Enter}q";
    CheckedRun run(toAnimalKind() + "bxq" + noHeatFrom180kg + noHeatFrom180kg + "yab" + "xg1e307{Enter}qqq" +
                   "n");
    EXPECT_EQ(run.device().bells(), 0);
    ASSERT_TRUE(run.device().lastFrame().isGraphics());
    const GraphicsScreen& graph = run.device().lastFrame().graphics();
    EXPECT_EQ(graphicsRowText(graph, 18, 55, 23), "  k) No. animals: 1E307");
    EXPECT_EQ(graphicsRowText(graph, 19, 55, 23), "  l) Ave. wt., kg:  180");
    expectGraphLayout(graph, "1e307 pigs");
    EXPECT_FALSE(anyFrameShows(run.device(), '*'));
}

TEST(Values, AnInsideTemperatureAtWhichTheHerdsHeatOverflowsIsTypedAgain) {
    // A latent coefficient c of 5e300 W/kg gives the default herd about 7.5e307 W at 20 C, and
    // more than a double holds at 50 C.
    const std::string herd = toAnimalKind() + "ann" + "c5e300{Enter}n";
    CheckedRun run(herd + "yi" + "50{Enter}20{Enter}75{Enter}3000{Enter}nn");
    EXPECT_EQ(run.device().bells(), 1);
    EXPECT_EQ(run.scenario().insideTemp, 20);
    ASSERT_TRUE(run.device().lastFrame().isGraphics());
    expectGraphLayout(run.device().lastFrame().graphics(), "hot barn");
    EXPECT_FALSE(anyFrameShows(run.device(), '*'));
}

TEST(Values, AKindWhoseHeatOverflowsAtANewInsideTemperatureIsEditedAgain) {
    // Layers with a latent c of 5e300 W/kg are graphed at 20 C; then dairy cows are chosen, the
    // inside temperature goes to 50 C, and the layers come back unchanged.
    const std::string layers = toAnimalKind() + "cnnc5e300{Enter}n";
    const std::string hotDairyBarn = "yaannn" + std::string("i50{Enter}75{Enter}3000{Enter}n");
    CheckedRun run(layers + hotDairyBarn + "acnnn" + "nnc0{Enter}n" + "n");
    // The bell, and the layers' screens again: with c at 0 the graph is drawn.
    EXPECT_EQ(run.device().bells(), 1);
    EXPECT_EQ(run.scenario().heatCoefficients.at(HeatKind::latent, Term::c, AnimalSlot::layingHens), 0);
    ASSERT_TRUE(run.device().lastFrame().isGraphics());
    expectGraphLayout(run.device().lastFrame().graphics(), "layers at 50 C");
    EXPECT_EQ(graphicsRowText(run.device().lastFrame().graphics(), 17, 55, 23), "  j) Type:  Laying hens");
    EXPECT_FALSE(anyFrameShows(run.device(), '*'));
}

} // namespace
} // namespace barnvent
