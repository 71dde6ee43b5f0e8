#include "console/number_format.h"
#include "console/pc_colours.h"
#include "entry/outdoor_assumptions.h"
#include "entry_fixture.h"
#include "physics/moist_air.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

TEST(AssumptionsIntroduction, TwoFramesAndTheIntroductionInYellow) {
    EntryFixture f;
    ASSERT_TRUE(f.run(introduceAssumptions));
    const TextScreen& s = f.screen();
    // The red outer frame.
    EXPECT_EQ(s.at(1, 2).ch, 201);
    EXPECT_EQ(s.at(40, 2).ch, 205);
    EXPECT_EQ(s.at(80, 2).ch, 187);
    EXPECT_EQ(s.at(1, 13).ch, 186);
    EXPECT_EQ(s.at(80, 13).ch, 186);
    EXPECT_EQ(s.at(1, 24).ch, 200);
    EXPECT_EQ(s.at(40, 24).ch, 205);
    EXPECT_EQ(s.at(80, 24).ch, 188);
    EXPECT_EQ(s.at(1, 2).fg, pc::red);
    EXPECT_EQ(s.at(80, 24).fg, pc::red);
    // The green inner frame.
    EXPECT_EQ(s.at(2, 3).ch, 201);
    EXPECT_EQ(s.at(79, 3).ch, 187);
    EXPECT_EQ(s.at(2, 23).ch, 200);
    EXPECT_EQ(s.at(79, 23).ch, 188);
    EXPECT_EQ(s.at(2, 3).fg, pc::green);
    EXPECT_EQ(s.at(79, 23).fg, pc::green);
    // Rows 1 and 25 stay blank: no corner scrolled the screen.
    EXPECT_EQ(s.rowText(1), blanks(80));
    EXPECT_EQ(s.rowText(25), blanks(80));

    EXPECT_EQ(s.text(3, 5, 67), blanks(9) + "There are several assumptions built into the program which");
    EXPECT_EQ(s.at(12, 5).fg, pc::yellow);
    EXPECT_EQ(s.text(12, 9, 57), "supplemental heat (lights, motors, etc.) in the building.");
    EXPECT_EQ(s.text(3, 12, 46), blanks(15) + "The data which are assumed are:");

    // The editor goes on in the window inside the frames, at row 12.
    EXPECT_EQ(f.console.windowLeft(), 3);
    EXPECT_EQ(f.console.windowTop(), 3);
    EXPECT_EQ(f.console.windowRight(), 78);
    EXPECT_EQ(f.console.windowBottom(), 23);
    EXPECT_EQ(f.console.cursorX(), 1);
    EXPECT_EQ(f.console.cursorY(), 12);
}

// The editor continues the introduction's screen, as the run shows them.
void introduceAndEdit(Session& session) {
    introduceAssumptions(session);
    editOutdoorAssumptions(session);
}

// The editor's window starts at screen column 3, row 3; its list stands at rows 12 to 16 and the
// question at row 18 of the window.
constexpr int listColumn = 22;
constexpr int elevationRow = 14;
constexpr int pressureRow = 15;
constexpr int heatRow = 16;
constexpr int co2Row = 17;
constexpr int humidityRow = 18;
constexpr int questionRow = 20;
const std::string question = "Which would you like to change (e, s, c, h or n for none)? ";

std::string listLine(const TextScreen& s, int row, std::size_t length) {
    return s.text(listColumn, row, static_cast<int>(length));
}

TEST(OutdoorAssumptions, FirstScreenShowsTheDefaults) {
    EntryFixture f("");
    EXPECT_FALSE(f.run(introduceAndEdit));
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.text(3, elevationRow, 19), blanks(19));
    EXPECT_EQ(listLine(s, elevationRow, 38), "e) Elevation above sea level, m:    0 ");
    EXPECT_EQ(listLine(s, pressureRow, 50), "    (corresponds to air pressure, kPa, of 101.325 ");
    EXPECT_EQ(listLine(s, heatRow, 32), "s) Supplemental Heat, kW:   0.0 ");
    EXPECT_EQ(listLine(s, co2Row, 37), "c) Ambient carbon dioxide, ppm:  340 ");
    EXPECT_EQ(listLine(s, humidityRow, 37), "h) Ambient relative humidity, %:  80 ");
    for (int row = elevationRow; row <= humidityRow; ++row)
        EXPECT_EQ(s.at(listColumn, row).fg, pc::yellow) << row;
    EXPECT_EQ(s.text(3, 19, 76), blanks(76));
    EXPECT_EQ(s.text(3, questionRow, 68), blanks(9) + question);
    EXPECT_EQ(s.at(12, questionRow).fg, pc::yellow);
    EXPECT_EQ(f.waitingCursor(), (CursorState{71, questionRow, true}));
}

TEST(OutdoorAssumptions, NoneAtOnceLeavesEveryValue) {
    EntryFixture f("n");
    const Scenario before = f.scenario();
    ASSERT_TRUE(f.run(introduceAndEdit));
    const Scenario& after = f.scenario();
    EXPECT_EQ(after.elevation, before.elevation);
    EXPECT_EQ(after.airPressure, before.airPressure);
    EXPECT_EQ(after.supplementalHeat, before.supplementalHeat);
    EXPECT_EQ(after.outsideCO2, before.outsideCO2);
    EXPECT_EQ(after.outsideRH, before.outsideRH);
    // At sea-level pressure the inside air is taken as dry air at 20 C.
    EXPECT_EQ(after.insideAirDensity, 1.2041);
    EXPECT_EQ(f.session.answerKey, 'n');
    EXPECT_EQ(f.device.bells(), 0);
}

TEST(OutdoorAssumptions, EachChoiceAsksOnRowEighteenInGreen) {
    struct Case {
        const char* key;
        const char* prompt;
        int promptColumn; // screen
        int entryColumn;  // screen
    };
    const Case cases[] = {
        {"e", "Enter a new value of elevation, m: ", 15, 50},
        {"S", "Enter new value of supplemental heat, kW: ", 13, 56},
        {"c", "Enter new value of ambient CO2, ppm: ", 13, 50},
        {"H", "Enter new value of relative humidity, %: ", 13, 54},
    };
    for (const Case& c : cases) {
        EntryFixture f(c.key);
        EXPECT_FALSE(f.run(introduceAndEdit)) << c.key;
        const TextScreen& s = f.screen();
        const int length = static_cast<int>(std::string_view(c.prompt).size());
        EXPECT_EQ(s.text(c.promptColumn, questionRow, length), c.prompt) << c.key;
        EXPECT_EQ(s.at(c.promptColumn, questionRow).fg, pc::green) << c.key;
        // The question is gone from the row, around the prompt.
        EXPECT_EQ(s.text(12, questionRow, c.promptColumn - 12), blanks(c.promptColumn - 12)) << c.key;
        EXPECT_EQ(s.text(c.promptColumn + length, questionRow, 71 - c.promptColumn - length),
                  blanks(71 - c.promptColumn - length))
            << c.key;
        EXPECT_EQ(f.waitingCursor(), (CursorState{c.entryColumn, questionRow, true})) << c.key;
    }
}

TEST(OutdoorAssumptions, AcceptedValuesAreStoredAndShownOnTheNextPass) {
    EntryFixture f("s-2.5{Enter}c400{Enter}h55{Enter}e1000{Enter}");
    EXPECT_FALSE(f.run(introduceAndEdit));
    const Scenario& sc = f.scenario();
    EXPECT_EQ(sc.supplementalHeat, -2500);
    EXPECT_DOUBLE_EQ(sc.outsideCO2, 0.0004);
    EXPECT_DOUBLE_EQ(sc.outsideRH, 0.55);
    EXPECT_EQ(sc.elevation, 1000);
    EXPECT_NEAR(sc.airPressure, 89.8, 0.1);
    EXPECT_EQ(sc.airPressure, pressureFromElevation(1000));
    EXPECT_EQ(f.device.bells(), 0);

    // The fifth pass shows what the four changes left, and asks again.
    const TextScreen& s = f.screen();
    EXPECT_EQ(listLine(s, elevationRow, 38), "e) Elevation above sea level, m: 1000 ");
    EXPECT_EQ(listLine(s, pressureRow, 50),
              "    (corresponds to air pressure, kPa, of " + formatFixed(sc.airPressure, 7, 3) + " ");
    EXPECT_EQ(listLine(s, heatRow, 32), "s) Supplemental Heat, kW:  -2.5 ");
    EXPECT_EQ(listLine(s, co2Row, 37), "c) Ambient carbon dioxide, ppm:  400 ");
    EXPECT_EQ(listLine(s, humidityRow, 37), "h) Ambient relative humidity, %:  55 ");
    EXPECT_EQ(s.text(3, questionRow, 68), blanks(9) + question);
    EXPECT_EQ(s.at(listColumn, elevationRow).fg, pc::yellow);
    EXPECT_EQ(f.waitingCursor(), (CursorState{71, questionRow, true}));
}

TEST(OutdoorAssumptions, AValueWiderThanItsFieldLeavesNothingBehindWhenReplaced) {
    EntryFixture f("s123456{Enter}s1{Enter}");
    EXPECT_FALSE(f.run(introduceAndEdit));
    EXPECT_EQ(listLine(f.screen(), heatRow, 40), "s) Supplemental Heat, kW:   1.0" + blanks(9));
}

TEST(OutdoorAssumptions, ALongValueLeavesNothingOnTheRowsItsEchoWrappedOnto) {
    // A full typed line of 126 characters runs from its prompt over the question's row and the two
    // rows below it (window rows 19 and 20, screen rows 21 and 22; the window's last row, on the
    // frame, takes no echo); once the value is taken the question is asked again with nothing of it
    // left on any of them, whatever the prompt's column.
    struct Case {
        std::string keys;
        double Scenario::*field;
        double stored;
    };
    const Case cases[] = {
        {"s1" + std::string(125, '0') + "{Enter}", &Scenario::supplementalHeat, 1e128},
        {"e" + std::string(124, '0') + "10{Enter}", &Scenario::elevation, 10},
        {"c" + std::string(123, '0') + "400{Enter}", &Scenario::outsideCO2, 0.0004},
    };
    for (const Case& c : cases) {
        EntryFixture f(c.keys);
        EXPECT_FALSE(f.run(introduceAndEdit)) << c.keys;
        EXPECT_DOUBLE_EQ(f.scenario().*c.field, c.stored) << c.keys;
        EXPECT_EQ(f.device.bells(), 0) << c.keys;
        // The echo reached screen row 22: the line was typed whole.
        bool reachedRow22 = false;
        for (const PresentedFrame* frame : f.waits())
            reachedRow22 = reachedRow22 || frame->text().text(3, 22, 76) != blanks(76);
        EXPECT_TRUE(reachedRow22) << c.keys;
        const TextScreen& s = f.screen();
        EXPECT_EQ(s.text(3, questionRow, 76), blanks(9) + question + blanks(8)) << c.keys;
        for (const int row : {questionRow + 1, questionRow + 2})
            EXPECT_EQ(s.text(3, row, 76), blanks(76)) << c.keys << ", row " << row;
        EXPECT_EQ(s.at(3, questionRow + 3).ch, 205) << "the frame's bottom line below the window's last row";
        EXPECT_EQ(f.waitingCursor(), (CursorState{71, questionRow, true})) << c.keys;
    }
}

// The editor's density rule, from a site at 1000 m where the setpoints gave the inside air a
// density at that pressure.
TEST(OutdoorAssumptions, SeaLevelPressureSetsDryAirDensityAtTheStartOfTheNextPass) {
    const double densityAt1000m = 1.07;
    struct Case {
        const char* keys;
        double density; // while the program waits at the end of the keys
    };
    const Case cases[] = {
        {"", densityAt1000m},   // the first pass is at 1000 m
        {"e0", densityAt1000m}, // still typing the new elevation
        {"e0{Enter}", 1.2041},  // the pass after the change back to sea level
        {"e2000{Enter}", densityAt1000m},
        {"e-1{Enter}", densityAt1000m},
        {"e0{Enter}e1000{Enter}", 1.2041}, // once set, a later elevation leaves it
    };
    for (const Case& c : cases) {
        EntryFixture f(c.keys);
        f.scenario().elevation = 1000;
        f.scenario().airPressure = pressureFromElevation(1000);
        f.scenario().insideAirDensity = densityAt1000m;
        EXPECT_FALSE(f.run(introduceAndEdit)) << c.keys;
        EXPECT_EQ(f.scenario().insideAirDensity, c.density) << c.keys;
    }
}

TEST(OutdoorAssumptions, OtherKeysAtTheQuestionAreIgnored) {
    EntryFixture waiting("");
    EXPECT_FALSE(waiting.run(introduceAndEdit));
    EntryFixture f("xq1 {Enter}{Esc}{F1}");
    EXPECT_FALSE(f.run(introduceAndEdit));
    EXPECT_EQ(f.screen(), waiting.screen());
    EXPECT_EQ(f.waitingCursor(), waiting.waitingCursor());
    EXPECT_EQ(f.device.bells(), 0);
    EXPECT_EQ(f.device.keysRead(), 7u);
}

TEST(OutdoorAssumptions, ABadTokenAtAnEntryIsTypedAgainInPlace) {
    EntryFixture f("cabc{Enter}500{Enter}n");
    ASSERT_TRUE(f.run(introduceAndEdit));
    EXPECT_EQ(f.device.bells(), 1);
    EXPECT_DOUBLE_EQ(f.scenario().outsideCO2, 0.0005);
}

} // namespace
} // namespace barnvent
