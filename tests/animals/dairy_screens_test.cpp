#include "animals/dairy_screens.h"
#include "console/pc_colours.h"
#include "tests/support/screen_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace barnvent {
namespace {

// The dairy screens' window starts at screen column 3, row 4.
constexpr WindowOrigin window{3, 4};

TEST(DairyHerd, ShowsTheHerdAndWaitsBehindTheQuestion) {
    SessionFixture f("n");
    editDairyHerd(f.session);
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.text(window.col(15), window.row(2), 47), "Heat production from dairy cows is expressed as");
    EXPECT_EQ(s.text(window.col(15), window.row(13), 26), "    a) Number of cows:  70");
    EXPECT_EQ(s.text(window.col(15), window.row(14), 33), "    b) Average body mass, kg: 550");
    EXPECT_EQ(s.text(window.col(15), window.row(16), 47), "Which do you wish to change: a, b, or n (none)?");
    EXPECT_EQ(f.device.lastFrame().cursor, (CursorState{window.col(65), window.row(16), true}));
    // Yellow on black inside a green band from screen row 3 to 21.
    EXPECT_EQ(s.at(window.col(15), window.row(2)).fg, pc::yellow);
    EXPECT_EQ(s.at(window.col(15), window.row(2)).bg, pc::black);
    EXPECT_EQ(s.at(1, 3).bg, pc::green);
    EXPECT_EQ(s.at(80, 21).bg, pc::green);
    EXPECT_EQ(s.at(1, 22).bg, pc::black);
    EXPECT_EQ(f.session.answerKey, 'n');
}

TEST(DairyHerd, CountsAndMassesShowAsWholeNumbers) {
    struct Case {
        double cowCount;
        double cowMass;
        const char* countShown;
        const char* massShown;
    };
    const Case cases[] = {{70.6, 549.5, " 71", "550"},
                          {-3, 612.4, " -3", "612"},
                          {0.5, 1250, "  1", "1250"},
                          {12345, 9.49, "12345", "  9"}};
    for (const Case& c : cases) {
        SessionFixture f("N");
        f.scenario().cowCount = c.cowCount;
        f.scenario().cowMass = c.cowMass;
        editDairyHerd(f.session);
        const std::string count(c.countShown);
        const std::string mass(c.massShown);
        EXPECT_EQ(f.screen().text(window.col(38), window.row(13), static_cast<int>(count.size()) + 1),
                  count + " ")
            << c.cowCount;
        EXPECT_EQ(f.screen().text(window.col(45), window.row(14), static_cast<int>(mass.size()) + 1),
                  mass + " ")
            << c.cowMass;
        EXPECT_EQ(f.scenario().cowCount, c.cowCount); // the stored value keeps its fraction
    }
}

TEST(DairyHerd, ChangesTheCountAndTheMass) {
    SessionFixture f("xa85.5{Enter}B600{Enter}n");
    editDairyHerd(f.session);
    EXPECT_EQ(f.scenario().cowCount, 85.5);
    EXPECT_EQ(f.scenario().cowMass, 600);
    EXPECT_EQ(f.device.bells(), 0);
    EXPECT_EQ(f.screen().text(window.col(15), window.row(13), 26), "    a) Number of cows:  86");
    EXPECT_EQ(f.screen().text(window.col(15), window.row(14), 33), "    b) Average body mass, kg: 600");

    // The count prompt in green over a cleared question, the entry behind it.
    const auto countEntry = f.waitsAt(window.col(45), window.row(16));
    ASSERT_FALSE(countEntry.empty());
    const TextScreen& prompt = countEntry.front()->text();
    EXPECT_EQ(prompt.text(window.col(15), window.row(16), 61),
              "How many cows will there be?" + std::string(33, ' '));
    EXPECT_EQ(prompt.at(window.col(15), window.row(16)).fg, pc::green);
    const auto massEntry = f.waitsAt(window.col(55), window.row(16));
    ASSERT_FALSE(massEntry.empty());
    EXPECT_EQ(massEntry.front()->text().text(window.col(15), window.row(16), 41),
              "What will be the average body mass, kg?  ");
}

TEST(DairyHerd, AMassOfZeroOrLessIsRefusedAtTheMassPrompt) {
    SessionFixture f("b0{Enter}-5 700{Enter}abc{Enter}640{Enter}n");
    editDairyHerd(f.session);
    EXPECT_EQ(f.scenario().cowMass, 640); // the 700 went with its refused line
    EXPECT_EQ(f.device.bells(), 3);
    // Each entry, the first and one after every refusal, starts at the mass prompt with the rest
    // of the row blank.
    int freshEntries = 0;
    for (const PresentedFrame* frame : f.waitsAt(window.col(55), window.row(16))) {
        if (frame->text().text(window.col(55), window.row(16), 10) == std::string(10, ' ')) ++freshEntries;
    }
    EXPECT_EQ(freshEntries, 4);
}

TEST(DairyHerd, ARefusedMassLeavesTheStoredMassAlone) {
    SessionFixture f("b-550{Enter}");
    EXPECT_THROW(editDairyHerd(f.session), ScriptEnded); // still waiting for a mass above zero
    EXPECT_EQ(f.scenario().cowMass, 550);
    EXPECT_EQ(f.device.bells(), 1);
}

TEST(DairyHerd, ZeroAndNegativeCountsAreStored) {
    SessionFixture f("a0{Enter}n");
    editDairyHerd(f.session);
    EXPECT_EQ(f.scenario().cowCount, 0);
    SessionFixture g("a-4{Enter}n");
    editDairyHerd(g.session);
    EXPECT_EQ(g.scenario().cowCount, -4);
    EXPECT_EQ(g.device.bells(), 0);
}

struct CoefficientScreenCase {
    const char* name;
    void (*edit)(Session&);
    HeatKind kind;
    HeatKind otherKind;
    const char* heading;
    const char* coefficients;
    const char* shown[3];
};

const CoefficientScreenCase coefficientScreens[] = {
    {"sensible",
     editDairySensibleCoefficients,
     HeatKind::sensible,
     HeatKind::latent,
     "     Sensible Heat production is expressed as",
     "Coefficients for sensible heat production are:",
     {" 1.8603E+00", "-3.0740E-02", "-5.2680E-04"}},
    {"latent",
     editDairyLatentCoefficients,
     HeatKind::latent,
     HeatKind::sensible,
     "     Latent Heat production is expressed as",
     "Coefficients for latent heat production are:",
     {" 5.2148E-01", " 1.1559E-02", " 5.7509E-04"}},
};

TEST(DairyCoefficients, ShowTheCoefficientsInExponentForm) {
    for (const CoefficientScreenCase& c : coefficientScreens) {
        SessionFixture f("n");
        c.edit(f.session);
        const TextScreen& s = f.screen();
        const std::string heading(c.heading);
        const std::string coefficients(c.coefficients);
        EXPECT_EQ(s.text(window.col(15), window.row(2), static_cast<int>(heading.size())), heading) << c.name;
        EXPECT_EQ(s.text(window.col(15), window.row(3), 44), "     a second degree polynomial of the form:")
            << c.name;
        EXPECT_EQ(s.text(window.col(15), window.row(10), static_cast<int>(coefficients.size())), coefficients)
            << c.name;
        const char* labels[] = {"             a = ", "             b = ", "             c = "};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.text(window.col(15), window.row(12 + i), 29),
                      std::string(labels[i]) + c.shown[i] + " ")
                << c.name;
        }
        EXPECT_EQ(s.text(window.col(15), window.row(16), 42), "Do you wish to change a, b, c, or n (none)")
            << c.name;
        EXPECT_EQ(f.device.lastFrame().cursor, (CursorState{window.col(59), window.row(16), true})) << c.name;
    }
}

TEST(DairyCoefficients, ChangeOnlyTheirOwnKind) {
    for (const CoefficientScreenCase& c : coefficientScreens) {
        SessionFixture f("q{Enter}B-0.05{Enter}c1.5E-3{Enter}n");
        const HeatCoefficientTable before = f.table();
        c.edit(f.session);
        const HeatCoefficientTable& after = f.table();
        EXPECT_EQ(after.at(c.kind, Term::a, AnimalSlot::dairyCows),
                  before.at(c.kind, Term::a, AnimalSlot::dairyCows));
        EXPECT_EQ(after.at(c.kind, Term::b, AnimalSlot::dairyCows), -0.05) << c.name;
        EXPECT_EQ(after.at(c.kind, Term::c, AnimalSlot::dairyCows), 0.0015) << c.name;
        EXPECT_EQ(after.polynomial(c.otherKind, AnimalSlot::dairyCows),
                  before.polynomial(c.otherKind, AnimalSlot::dairyCows))
            << c.name;
        EXPECT_EQ(after.polynomial(HeatKind::total, AnimalSlot::dairyCows),
                  before.polynomial(HeatKind::total, AnimalSlot::dairyCows))
            << c.name;
        // The redrawn screen shows the new values.
        EXPECT_EQ(f.screen().text(window.col(32), window.row(13), 11), "-5.0000E-02") << c.name;
        EXPECT_EQ(f.screen().text(window.col(32), window.row(14), 11), " 1.5000E-03") << c.name;
        EXPECT_EQ(f.device.bells(), 0) << c.name;
    }
}

TEST(DairyCoefficients, TheChangePromptIsGreenAndTheEntryFollowsIt) {
    SessionFixture f("a2{Enter}n");
    editDairySensibleCoefficients(f.session);
    const auto entry = f.waitsAt(window.col(37), window.row(16));
    ASSERT_FALSE(entry.empty());
    const TextScreen& s = entry.front()->text();
    EXPECT_EQ(s.text(window.col(15), window.row(16), 60), "enter new value of a" + std::string(40, ' '));
    EXPECT_EQ(s.at(window.col(15), window.row(16)).fg, pc::green);
    EXPECT_EQ(f.table().at(HeatKind::sensible, Term::a, AnimalSlot::dairyCows), 2);
}

} // namespace
} // namespace barnvent
