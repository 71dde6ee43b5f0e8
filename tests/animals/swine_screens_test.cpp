#include "animals/swine_coefficient_screens.h"
#include "animals/swine_screens.h"
#include "console/pc_colours.h"
#include "tests/support/screen_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace barnvent {
namespace {

// Every swine screen's window starts at screen column 3, row 4.
constexpr WindowOrigin window{3, 4};

TEST(SwineExplanation, ShowsTheTextAndLeavesTheKeyWaiting) {
    SessionFixture f("b");
    explainSwineHeat(f.session);
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.text(window.col(15), window.row(2), 50),
              "Heat production from growing swine is expressed as");
    EXPECT_EQ(s.text(window.col(15), window.row(5), 27), "              a + bT + cT^2");
    EXPECT_EQ(s.text(window.col(1), window.row(10), 67),
              "        The coefficients (a, b, c) differ according to animal size.");
    EXPECT_EQ(s.text(window.col(1), window.row(11), 67),
              "        The groups are 20, 40, 60, 80, 100, 140 and 180 kg animals.");
    EXPECT_EQ(s.text(window.col(1), window.row(14), 45), "          which you expect to be in the barn.");
    EXPECT_EQ(s.text(window.col(36), window.row(16), 25), "press any key to continue");
    EXPECT_EQ(s.at(window.col(36), window.row(16)).fg, pc::lightRed);
    EXPECT_EQ(s.at(1, 3).bg, pc::brown);
    EXPECT_EQ(f.device.lastFrame().cursor, (CursorState{window.col(1), window.row(17), true}));
    EXPECT_EQ(f.device.keysRead(), 0u);
    EXPECT_EQ(f.device.keysLeft(), 1u);
}

TEST(SwineExplanation, WaitsForAKeyWithoutSpinning) {
    // With no key to come the wait blocks; on the scripted keyboard the run ends there.
    SessionFixture f("");
    EXPECT_THROW(explainSwineHeat(f.session), ScriptEnded);
    EXPECT_TRUE(f.device.lastFrame().waited);
}

TEST(SwineExplanation, TheKeyThatDismissedItIsTheCountScreensFirstAnswer) {
    struct Case {
        const char* keys;
        double classB;
        std::size_t keysReadByCounts;
    };
    const Case cases[] = {
        {"b7{Enter}q", 7, 4}, // a class letter opens its entry at once
        {"B7{Enter}Q", 7, 4},
        {"q", 10, 1},         // q leaves at once
        {"{Enter} q", 10, 3}, // Enter and the space bar are ignored there
    };
    for (const Case& c : cases) {
        SessionFixture f(c.keys);
        explainSwineHeat(f.session);
        editPigCounts(f.session);
        EXPECT_EQ(f.scenario().pigsPerClass[1], c.classB) << c.keys;
        EXPECT_EQ(f.device.keysRead(), c.keysReadByCounts) << c.keys;
        EXPECT_EQ(f.scenario().pigCount, 60 + c.classB) << c.keys;
    }
}

TEST(PigCounts, ShowsEveryClassWithItsCountEndingInColumn44) {
    SessionFixture f("q");
    f.scenario().pigsPerClass = {70.6, -3, 12.5, 0, 10, 1234567890123, 2.4};
    editPigCounts(f.session);
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.text(window.col(13), window.row(2), 51),
              "Now specify the number of pigs in each weight class");
    EXPECT_EQ(s.text(window.col(29), window.row(4), 18), "Weight      Number");
    EXPECT_EQ(s.text(window.col(29), window.row(5), 18), "------      ------");
    EXPECT_EQ(s.text(window.col(55), window.row(8), 7), "To Quit");
    EXPECT_EQ(s.text(window.col(55), window.row(9), 9), "Enter Q..");
    const char* rows[] = {
        "a)  20 kg       71 ", "b)  40          -3 ", "c)  60          13 ", "d)  80           0 ",
        "e) 100          10 ", "f) 1401234567890123", "g) 180           2 ",
    };
    for (int i = 0; i < 7; ++i) EXPECT_EQ(s.text(window.col(27), window.row(6 + i), 19), rows[i]) << i;
    EXPECT_EQ(s.text(window.col(8), window.row(15), 57),
              "Which weight class (a, b, c, etc.) do you wish to change?");
    EXPECT_EQ(s.at(window.col(8), window.row(15)).fg, pc::yellow);
    EXPECT_EQ(f.device.lastFrame().cursor, (CursorState{window.col(67), window.row(15), true}));
}

TEST(PigCounts, ThePromptEchoesTheClassKeyAsTyped) {
    for (const char* key : {"b", "B"}) {
        SessionFixture f(std::string(key) + "25{Enter}q");
        editPigCounts(f.session);
        EXPECT_EQ(f.scenario().pigsPerClass[1], 25) << key;
        const auto entry = f.waitsAt(window.col(53), window.row(15));
        ASSERT_FALSE(entry.empty()) << key;
        const TextScreen& s = entry.front()->text();
        EXPECT_EQ(s.text(window.col(8), window.row(15), 45),
                  "          How many pigs in weight class " + std::string(key) + " ?  ")
            << key;
        EXPECT_EQ(s.text(window.col(51), window.row(15), 20), std::string(20, ' '))
            << key; // the question is gone
    }
}

TEST(PigCounts, LeavingSetsTheTotals) {
    SessionFixture f("g-3{Enter}a12.5{Enter}d0{Enter}xq");
    editPigCounts(f.session);
    const std::array<double, 7> expected{12.5, 10, 10, 0, 10, 10, -3};
    EXPECT_EQ(f.scenario().pigsPerClass, expected);
    EXPECT_DOUBLE_EQ(f.scenario().pigCount, 49.5);
    EXPECT_DOUBLE_EQ(f.scenario().pigMass,
                     (20 * 12.5 + 40 * 10 + 60 * 10 + 100 * 10 + 140 * 10 - 180 * 3) / 49.5);
    EXPECT_EQ(f.session.answerKey, 'q');
    EXPECT_EQ(f.device.bells(), 0);
}

TEST(PigCounts, ABadCountIsTypedAgainInPlace) {
    SessionFixture f("c1,5{Enter}15{Enter}q");
    editPigCounts(f.session);
    EXPECT_EQ(f.scenario().pigsPerClass[2], 15);
    EXPECT_EQ(f.device.bells(), 1);
}

TEST(PigCounts, AHerdOfNoPigsHasAMeanMassOfZero) {
    SessionFixture f("q");
    f.scenario().pigsPerClass.fill(0);
    editPigCounts(f.session);
    EXPECT_EQ(f.scenario().pigCount, 0);
    EXPECT_EQ(f.scenario().pigMass, 0);
}

struct CoefficientScreenCase {
    const char* name;
    void (*edit)(Session&);
    HeatKind kind;
    HeatKind otherKind;
    const char* title;
};

const CoefficientScreenCase coefficientScreens[] = {
    {"sensible", editSwineSensibleCoefficients, HeatKind::sensible, HeatKind::latent,
     "Now you may change sensible heat production coefficients of"},
    {"latent", editSwineLatentCoefficients, HeatKind::latent, HeatKind::sensible,
     "Now you may change latent heat production coefficients of"},
};

TEST(SwineCoefficients, ShowTheTableUnderItsHeaderLetters) {
    for (const CoefficientScreenCase& c : coefficientScreens) {
        SessionFixture f("q");
        f.table().at(c.kind, Term::a, AnimalSlot::swine180kg) = 0;
        c.edit(f.session);
        const TextScreen& s = f.screen();
        const std::string title(c.title);
        EXPECT_EQ(s.text(window.col(9), window.row(2), static_cast<int>(title.size())), title) << c.name;
        EXPECT_EQ(s.text(window.col(10), window.row(6), 49),
                  "Weight             a              b             c")
            << c.name;
        EXPECT_EQ(s.text(window.col(10), window.row(7), 55), std::string(54, '-') + " ") << c.name;
        EXPECT_EQ(s.text(window.col(10), window.row(16), 55),
                  "Enter weight class which you wish to change (a, b, etc)");
        EXPECT_EQ(s.text(window.col(10), window.row(17), 48),
                  "        ...or enter Q if no changes are desired.");
        EXPECT_EQ(f.device.lastFrame().cursor, (CursorState{window.col(60), window.row(17), true})) << c.name;
        // The band runs down to screen row 23 on these screens.
        EXPECT_EQ(s.at(40, 23).bg, pc::brown);
        EXPECT_EQ(s.at(40, 22).bg, pc::black);
        EXPECT_EQ(s.text(window.col(7), window.row(14), 17), "g) 180 kg        ") << c.name;
        EXPECT_EQ(s.text(window.col(24), window.row(14), 10), " 0.000E+00") << c.name;
    }
    SessionFixture f("q");
    editSwineSensibleCoefficients(f.session);
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.text(window.col(7), window.row(8), 57),
              "a)  20 kg         4.740E+00    -7.8000E-02    -2.0000E-03");
    EXPECT_EQ(s.text(window.col(24), window.row(8), 10), " 4.740E+00");
    EXPECT_EQ(s.text(window.col(38), window.row(8), 11), "-7.8000E-02");
    EXPECT_EQ(s.text(window.col(53), window.row(8), 11), "-2.0000E-03");
    EXPECT_EQ(s.text(window.col(7), window.row(12), 17), "e) 100 kg        ");
    EXPECT_EQ(s.text(window.col(38), window.row(12), 11), "-6.9250E-02");
    EXPECT_EQ(s.text(window.col(53), window.row(12), 11), " 3.2140E-04");
}

TEST(SwineCoefficients, ThreeNumbersOnOneLineOrSeveral) {
    struct Case {
        const char* keys;
        AnimalSlot slot;
        HeatPolynomial stored;
    };
    const Case cases[] = {
        {"a1 2{Enter}3{Enter}q", AnimalSlot::swine20kg, {1, 2, 3}},
        {"A1 2 3 4{Enter}q", AnimalSlot::swine20kg, {1, 2, 3}},
        {"g{Enter}   {Enter}-1.5E-3{Enter}0 +7{Enter}q", AnimalSlot::swine180kg, {-0.0015, 0, 7}},
        {"G4.5 6 -7{Enter}q", AnimalSlot::swine180kg, {4.5, 6, -7}},
        {"d9 8 7{Enter}Q", AnimalSlot::swine80kg, {9, 8, 7}},
    };
    for (const CoefficientScreenCase& screen : coefficientScreens) {
        for (const Case& c : cases) {
            SessionFixture f(c.keys);
            const HeatCoefficientTable before = f.table();
            screen.edit(f.session);
            EXPECT_EQ(f.table().polynomial(screen.kind, c.slot), c.stored) << screen.name << " " << c.keys;
            EXPECT_EQ(f.table().polynomial(screen.otherKind, c.slot),
                      before.polynomial(screen.otherKind, c.slot));
            EXPECT_EQ(f.table().polynomial(HeatKind::total, c.slot),
                      before.polynomial(HeatKind::total, c.slot));
            EXPECT_EQ(f.device.bells(), 0) << c.keys;
        }
    }
}

TEST(SwineCoefficients, ALineLongerThanTheRestOfItsRowKeepsEveryDigit) {
    // 34 characters from column 44, where 33 stand before the window's edge.
    const std::string typed = "0.000999996 -0.155611 -0.000338535";
    SessionFixture f("a" + typed + "{Enter}q");
    editSwineSensibleCoefficients(f.session);
    EXPECT_EQ(f.table().polynomial(HeatKind::sensible, AnimalSlot::swine20kg),
              (HeatPolynomial{0.000999996, -0.155611, -0.000338535}));
    EXPECT_EQ(f.device.bells(), 0);
    // The echo ran on to the start of the row below, and the redrawn table shows the values.
    bool sawWrappedEcho = false;
    for (const PresentedFrame* frame : f.waits()) {
        const TextScreen& s = frame->text();
        if (s.text(window.col(44), window.row(17), 33) == typed.substr(0, 33) &&
            s.text(window.col(1), window.row(18), 2) == "5 ")
            sawWrappedEcho = true;
    }
    EXPECT_TRUE(sawWrappedEcho);
    EXPECT_EQ(f.screen().text(window.col(7), window.row(8), 57),
              "a)  20 kg         1.000E-03    -1.5561E-01    -3.3854E-04");
}

TEST(SwineCoefficients, TheFourthNumberOnTheLineIsDiscarded) {
    SessionFixture f("a1 2 3 4{Enter}b5 6 7{Enter}q");
    editSwineSensibleCoefficients(f.session);
    EXPECT_EQ(f.table().polynomial(HeatKind::sensible, AnimalSlot::swine20kg), (HeatPolynomial{1, 2, 3}));
    EXPECT_EQ(f.table().polynomial(HeatKind::sensible, AnimalSlot::swine40kg), (HeatPolynomial{5, 6, 7}));
    // The redrawn table shows the new values.
    EXPECT_EQ(f.screen().text(window.col(7), window.row(9), 57),
              "b)  40 kg         5.000E+00     6.0000E+00     7.0000E+00");
}

TEST(SwineCoefficients, TheEntryPromptStandsOverTheClearedQuestion) {
    SessionFixture f("c1 2 3{Enter}q");
    editSwineLatentCoefficients(f.session);
    const auto entry = f.waitsAt(window.col(44), window.row(17));
    ASSERT_FALSE(entry.empty());
    const TextScreen& s = entry.front()->text();
    EXPECT_EQ(s.text(window.col(10), window.row(16), 55),
              "     Enter the three coefficients (a, b, c)" + std::string(12, ' '));
    EXPECT_EQ(s.text(window.col(10), window.row(17), 55),
              "         separated by spaces..." + std::string(24, ' '));
}

TEST(SwineCoefficients, ABadTokenReadsAllThreeAgainWhereTheEntryBegan) {
    struct Case {
        const char* keys;
        HeatPolynomial stored;
        int bells;
    };
    const Case cases[] = {
        // The numbers before the bad token go with it: all three are typed again.
        {"b1 2 x{Enter}1 2 3{Enter}q", {1, 2, 3}, 1},
        {"b1 x 3{Enter}4 5 6{Enter}q", {4, 5, 6}, 1},
        {"b1 2{Enter}1,5{Enter}7 8 9{Enter}q", {7, 8, 9}, 1},
        {"b1{Enter}2x{Enter}7{Enter}8 9{Enter}q", {7, 8, 9}, 1},
        {"bfoo{Enter}.5{Enter}5.{Enter}4 5 6{Enter}q", {4, 5, 6}, 3},
    };
    for (const Case& c : cases) {
        SessionFixture f(c.keys);
        editSwineSensibleCoefficients(f.session);
        EXPECT_EQ(f.table().polynomial(HeatKind::sensible, AnimalSlot::swine40kg), c.stored) << c.keys;
        EXPECT_EQ(f.device.bells(), c.bells) << c.keys;
        // After each bell the entry starts again at the answer position, the rest of its row and
        // the rows the echo ran on to blank.
        int freshEntries = 0;
        for (const PresentedFrame* frame : f.waitsAt(window.col(44), window.row(17))) {
            const TextScreen& s = frame->text();
            if (s.text(window.col(44), window.row(17), 33) == std::string(33, ' ') &&
                s.text(window.col(1), window.row(18), 76) == std::string(76, ' ') &&
                s.text(window.col(1), window.row(19), 76) == std::string(76, ' '))
                ++freshEntries;
        }
        EXPECT_EQ(freshEntries, 1 + c.bells) << c.keys;
    }
}

TEST(SwineCoefficients, NothingIsStoredUntilThreeNumbersAreRead) {
    SessionFixture f("e1 2 x{Enter}");
    EXPECT_THROW(editSwineSensibleCoefficients(f.session), ScriptEnded); // waiting for a again
    EXPECT_EQ(f.table().polynomial(HeatKind::sensible, AnimalSlot::swine100kg),
              (HeatPolynomial{2.305, -0.06925, 0.0003214}));
    EXPECT_EQ(f.device.bells(), 1);
    EXPECT_EQ(f.device.lastFrame().cursor, (CursorState{window.col(44), window.row(17), true}));
    EXPECT_EQ(f.screen().text(window.col(44), window.row(17), 33), std::string(33, ' '));
}

} // namespace
} // namespace barnvent
