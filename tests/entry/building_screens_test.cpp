#include "console/pc_colours.h"
#include "entry/building_screens.h"
#include "entry_fixture.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

void enterAndChange(Session& session) {
    enterBuildingData(session);
    changeBuildingData(session);
}

const std::string typedBuilding = "1000{Enter}120{Enter}1.5{Enter}";

// The frame's inside starts at screen column 15, row 2; the box below it at column 10, row 21.
TEST(BuildingScreens, EntryScreenAndChangeBox) {
    EntryFixture f(typedBuilding);
    EXPECT_FALSE(f.run(enterAndChange));
    const TextScreen& s = f.screen();

    EXPECT_EQ(s.at(13, 1).ch, 201);
    EXPECT_EQ(s.at(68, 1).ch, 187);
    EXPECT_EQ(s.at(13, 20).ch, 200);
    EXPECT_EQ(s.at(68, 20).ch, 188);
    EXPECT_EQ(s.at(13, 10).ch, 186);
    EXPECT_EQ(s.at(13, 1).fg, pc::magenta);
    EXPECT_EQ(s.at(68, 20).fg, pc::magenta);

    EXPECT_EQ(s.text(15, 3, 51), "    NOW ENTER THE BUILDING THERMAL CHARACTERISTICS ");
    EXPECT_EQ(s.text(15, 4, 50), "    ----------------------------------------------");
    EXPECT_EQ(s.text(15, 5, 50), "    (you will have chances to change values later)");
    EXPECT_EQ(s.at(19, 3).fg, pc::cyan);
    EXPECT_EQ(s.text(15, 6, 52), blanks(52));
    EXPECT_EQ(s.text(15, 7, 50), "    Enter the building shell overall UA value, W/K");
    EXPECT_EQ(s.text(15, 9, 32), "                      UA = 1000 ");
    EXPECT_EQ(s.text(15, 11, 49), "    Enter the length of the building perimeter, m");
    EXPECT_EQ(s.text(15, 13, 30), "                      P = 120 ");
    EXPECT_EQ(s.text(15, 15, 47), "    Enter the perimeter heat loss factor, W/m-K");
    EXPECT_EQ(s.text(15, 16, 51), "   (ASHRAE Handbook of Fundamentals, 1985, p. 25.9)");
    EXPECT_EQ(s.text(15, 18, 30), "                      F = 1.5 ");
    // Prompts in cyan, typed values in white.
    EXPECT_EQ(s.at(37, 9).fg, pc::cyan);
    EXPECT_EQ(s.at(42, 9).fg, pc::white);
    EXPECT_EQ(s.at(41, 13).fg, pc::white);
    EXPECT_EQ(s.at(41, 18).fg, pc::white);
    EXPECT_EQ(s.at(15, 15).fg, pc::cyan);

    // The blue box of the five rows below the frame.
    EXPECT_EQ(s.at(10, 21).bg, pc::blue);
    EXPECT_EQ(s.at(71, 25).bg, pc::blue);
    EXPECT_EQ(s.at(9, 21).bg, pc::black);
    EXPECT_EQ(s.at(72, 25).bg, pc::black);
    EXPECT_EQ(s.text(17, 22, 49), "You now may change the above values, if you wish.");
    EXPECT_EQ(s.text(15, 23, 53), "(u) UA value, (p) Perimeter, (f) F value, or (n) None");
    EXPECT_EQ(s.text(25, 24, 27), "enter your choice (u,p,f,n)");
    EXPECT_EQ(s.at(17, 22).fg, pc::white);
    EXPECT_EQ(s.at(17, 22).bg, pc::blue);
    EXPECT_EQ(f.waitingCursor(), (CursorState{54, 24, true}));

    EXPECT_EQ(f.scenario().shellUA, 1000);
    EXPECT_EQ(f.scenario().perimeter, 120);
    EXPECT_EQ(f.scenario().perimeterFactor, 1.5);
    EXPECT_EQ(f.scenario().perimeterLoss, 180);
}

TEST(BuildingScreens, PerimeterLossFollowsPerimeterAndFactorOnly) {
    struct Case {
        const char* changes;
        double ua;
        double perimeter;
        double factor;
        double loss;
    };
    const Case cases[] = {
        {"n", 1000, 120, 1.5, 180},
        {"u500{Enter}N", 500, 120, 1.5, 180},
        {"p200{Enter}n", 1000, 200, 1.5, 300},
        {"f-2{Enter}n", 1000, 120, -2, -240}, // the change box stores negative values
        {"U-50{Enter}P0{Enter}n", -50, 0, 1.5, 0},
        {"f2{Enter}p10{Enter}u1{Enter}n", 1, 10, 2, 20},
    };
    for (const Case& c : cases) {
        EntryFixture f(typedBuilding + c.changes);
        ASSERT_TRUE(f.run(enterAndChange)) << c.changes;
        const Scenario& sc = f.scenario();
        EXPECT_EQ(sc.shellUA, c.ua) << c.changes;
        EXPECT_EQ(sc.perimeter, c.perimeter) << c.changes;
        EXPECT_EQ(sc.perimeterFactor, c.factor) << c.changes;
        EXPECT_EQ(sc.perimeterLoss, c.loss) << c.changes;
        EXPECT_EQ(f.device.bells(), 0) << c.changes;
    }
}

TEST(BuildingScreens, EntryAloneDerivesThePerimeterLossWhateverTheUA) {
    EntryFixture f("0{Enter}120{Enter}1.5{Enter}");
    ASSERT_TRUE(f.run(enterBuildingData));
    EXPECT_EQ(f.scenario().shellUA, 0);
    EXPECT_EQ(f.scenario().perimeterLoss, 180);
}

TEST(BuildingScreens, AChangedValueIsTypedOverTheOldOne) {
    EntryFixture f(typedBuilding + "u75{Enter}");
    EXPECT_FALSE(f.run(enterAndChange));
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.text(15, 9, 40), "                      UA = 75" + blanks(11));
    EXPECT_EQ(s.at(42, 9).fg, pc::white);
    EXPECT_EQ(s.at(42, 9).bg, pc::black);
    EXPECT_EQ(s.text(15, 13, 30), "                      P = 120 ");
    // The box is drawn again and waits for the next choice.
    EXPECT_EQ(s.text(17, 22, 49), "You now may change the above values, if you wish.");
    EXPECT_EQ(f.waitingCursor(), (CursorState{54, 24, true}));
    EXPECT_EQ(f.scenario().shellUA, 75);
}

TEST(BuildingScreens, ChangeRetypesAtTheRowsOfTheEntry) {
    struct Case {
        const char* key;
        int column; // screen
        int row;
    };
    const Case cases[] = {{"u", 42, 9}, {"P", 41, 13}, {"f", 41, 18}};
    for (const Case& c : cases) {
        EntryFixture f(typedBuilding + c.key);
        EXPECT_FALSE(f.run(enterAndChange)) << c.key;
        EXPECT_EQ(f.waitingCursor(), (CursorState{c.column, c.row, true})) << c.key;
        EXPECT_EQ(f.screen().text(c.column, c.row, 10), blanks(10)) << c.key;
    }
}

TEST(BuildingScreens, ABadTokenRingsErasesAndIsTypedAgainInPlace) {
    EntryFixture waiting("12abc{Enter}");
    EXPECT_FALSE(waiting.run(enterBuildingData));
    EXPECT_EQ(waiting.device.bells(), 1);
    EXPECT_EQ(waiting.waitingCursor(), (CursorState{42, 9, true}));
    EXPECT_EQ(waiting.screen().text(15, 9, 37), "                      UA = " + blanks(10));

    EntryFixture f("12abc{Enter}1000{Enter}120{Enter}1.5{Enter}");
    ASSERT_TRUE(f.run(enterBuildingData));
    EXPECT_EQ(f.scenario().shellUA, 1000);
    EXPECT_EQ(f.screen().text(15, 9, 32), "                      UA = 1000 ");
}

// The building screen as a run that types each value on its own row leaves it, from the UA
// prompt's row down: the value loop's rows stay where the change box retypes them.
void expectEntryRowsInPlace(const TextScreen& s, const std::string& name) {
    EXPECT_EQ(s.text(15, 11, 49), "    Enter the length of the building perimeter, m") << name;
    EXPECT_EQ(s.text(15, 13, 30), "                      P = 120 ") << name;
    EXPECT_EQ(s.text(15, 15, 47), "    Enter the perimeter heat loss factor, W/m-K") << name;
    EXPECT_EQ(s.text(15, 18, 30), "                      F = 1.5 ") << name;
    EXPECT_EQ(s.text(15, 3, 51), "    NOW ENTER THE BUILDING THERMAL CHARACTERISTICS ") << name;
}

TEST(BuildingScreens, EveryDigitTypedAtTheUAPromptIsKept) {
    const std::string digits35 = "12345678901234567890123456789012345";
    struct Case {
        std::string name;
        std::string typed;
        double stored;
        std::string row9;  // from the prompt's end, column 42, to the frame's inside edge, column 66
        std::string row10; // the empty row below the prompt, columns 15 to 66
    };
    const Case cases[] = {
        // The last digit fills the row's last column; the cursor goes on to the row below.
        {"22 blanks and 101", blanks(22) + "101", 101, blanks(22) + "101", blanks(52)},
        {"35 digits", digits35, 12345678901234567890123456789012345.0, digits35.substr(0, 25),
         digits35.substr(25) + blanks(42)},
        // A line of blanks is taken back; the value typed next stands at the prompt.
        {"a line of blanks first", blanks(60) + "{Enter}1200", 1200, "1200" + blanks(21), blanks(52)},
    };
    for (const Case& c : cases) {
        EntryFixture f(c.typed + "{Enter}120{Enter}1.5{Enter}");
        ASSERT_TRUE(f.run(enterBuildingData)) << c.name;
        EXPECT_EQ(f.scenario().shellUA, c.stored) << c.name;
        EXPECT_EQ(f.device.bells(), 0) << c.name;
        const TextScreen& s = f.screen();
        EXPECT_EQ(s.text(15, 9, 27), "                      UA = ") << c.name;
        EXPECT_EQ(s.text(42, 9, 25), c.row9) << c.name;
        EXPECT_EQ(s.text(15, 10, 52), c.row10) << c.name;
        expectEntryRowsInPlace(s, c.name);
    }
}

TEST(BuildingScreens, AChangedValueLeavesNothingOfALongerOneBehind) {
    const std::string digits35 = "12345678901234567890123456789012345";
    EntryFixture f(digits35 + "{Enter}120{Enter}1.5{Enter}u75{Enter}");
    EXPECT_FALSE(f.run(enterAndChange));
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.text(15, 9, 52), "                      UA = 75" + blanks(23));
    EXPECT_EQ(s.text(15, 10, 52), blanks(52));
    expectEntryRowsInPlace(s, "75 over 35 digits");
    EXPECT_EQ(f.scenario().shellUA, 75);
}

TEST(BuildingScreens, OtherKeysAtTheChangeBoxAreIgnored) {
    EntryFixture waiting(typedBuilding);
    EXPECT_FALSE(waiting.run(enterAndChange));
    EntryFixture f(typedBuilding + "xa7 {Enter}{Bksp}");
    EXPECT_FALSE(f.run(enterAndChange));
    EXPECT_EQ(f.screen(), waiting.screen());
    EXPECT_EQ(f.waitingCursor(), waiting.waitingCursor());
    EXPECT_EQ(f.device.bells(), 0);
    EXPECT_EQ(f.scenario().shellUA, 1000);
}

} // namespace
} // namespace barnvent
