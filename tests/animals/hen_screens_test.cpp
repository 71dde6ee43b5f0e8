#include "animals/hen_screens.h"
#include "console/pc_colours.h"
#include "tests/support/screen_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace barnvent {
namespace {

// The flock screen writes in the window from screen column 15, row 10.
constexpr WindowOrigin flock{15, 10};

TEST(HenFlock, ShowsTheFlockInsideItsFrame) {
    SessionFixture f("n");
    editHenFlock(f.session);
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.text(flock.col(1), flock.row(1), 46), "   First you must specify the number of layers");
    EXPECT_EQ(s.text(flock.col(1), flock.row(2), 42), "   and their average body mass (kilograms)");
    EXPECT_EQ(s.text(flock.col(1), flock.row(4), 35), "       a) Number of layers:  20000 ");
    EXPECT_EQ(s.text(flock.col(1), flock.row(5), 38), "       b) Average body mass, kg:  1.8 ");
    const std::string question = " Which do you wish to change? a, b or n (none)? ";
    EXPECT_EQ(s.text(flock.col(1), flock.row(7), 48), question);
    EXPECT_EQ(s.at(flock.col(4), flock.row(1)).fg, pc::yellow);
    EXPECT_EQ(f.device.lastFrame().cursor, (CursorState{flock.col(49), flock.row(7), true}));
    // The light red frame from screen (14, 8) to (65, 18) on black, in a blue band.
    EXPECT_EQ(s.at(14, 8).ch, 201);
    EXPECT_EQ(s.at(65, 8).ch, 187);
    EXPECT_EQ(s.at(14, 18).ch, 200);
    EXPECT_EQ(s.at(65, 18).ch, 188);
    EXPECT_EQ(s.at(14, 12).ch, 186);
    EXPECT_EQ(s.at(40, 18).ch, 205);
    EXPECT_EQ(s.at(14, 8).fg, pc::lightRed);
    EXPECT_EQ(s.at(14, 8).bg, pc::black);
    EXPECT_EQ(s.at(1, 23).bg, pc::blue);
    EXPECT_EQ(s.at(1, 24).bg, pc::black);
}

TEST(HenFlock, ChangesTheFlockAtItsPrompts) {
    SessionFixture f("a15000.4{Enter}B2{Enter}n");
    editHenFlock(f.session);
    EXPECT_EQ(f.scenario().henCount, 15000.4);
    EXPECT_EQ(f.scenario().henMass, 2);
    EXPECT_EQ(f.screen().text(flock.col(1), flock.row(4), 34), "       a) Number of layers:  15000");
    EXPECT_EQ(f.screen().text(flock.col(1), flock.row(5), 37), "       b) Average body mass, kg:  2.0");
    const std::string countPrompt = "      How many layers will there be? ";
    const auto countEntry = f.waitsAt(flock.col(static_cast<int>(countPrompt.size()) + 1), flock.row(7));
    ASSERT_FALSE(countEntry.empty());
    EXPECT_EQ(countEntry.front()->text().text(flock.col(1), flock.row(7), 50),
              countPrompt + std::string(13, ' '));
    EXPECT_EQ(countEntry.front()->text().at(flock.col(7), flock.row(7)).fg, pc::yellow);
    const std::string massPrompt = "      What will be the average body mass? ";
    EXPECT_FALSE(f.waitsAt(flock.col(static_cast<int>(massPrompt.size()) + 1), flock.row(7)).empty());
}

TEST(HenFlock, AMassOfZeroOrLessIsRefusedAtTheMassPrompt) {
    SessionFixture f("b0{Enter}-1.8{Enter}1.6{Enter}n");
    editHenFlock(f.session);
    EXPECT_EQ(f.scenario().henMass, 1.6);
    EXPECT_EQ(f.device.bells(), 2);
    const int entryCol = flock.col(44);
    int freshEntries = 0;
    for (const PresentedFrame* frame : f.waitsAt(entryCol, flock.row(7))) {
        if (frame->text().text(entryCol, flock.row(7), 7) == std::string(7, ' ')) ++freshEntries;
    }
    EXPECT_EQ(freshEntries, 3);

    SessionFixture g("b0{Enter}");
    EXPECT_THROW(editHenFlock(g.session), ScriptEnded);
    EXPECT_EQ(g.scenario().henMass, 1.8);
}

// The coefficient screens write in the window from screen column 11, row 4.
constexpr WindowOrigin coefficients{11, 4};

struct CoefficientScreenCase {
    const char* name;
    void (*edit)(Session&);
    HeatKind kind;
    HeatKind otherKind;
    int outerBackground;
    int frameColour;
    int descriptionColour;
    const char* heading;
    const char* bird;      // row 9
    const char* termLabel; // of a
    const char* question;
    const char* changePrompt; // of b
};

const CoefficientScreenCase coefficientScreens[] = {
    {"sensible", editHenSensibleCoefficients, HeatKind::sensible, HeatKind::latent, 4, 4, 3,
     "        Sensible heat production is expressed as", "                  (for a 1.8 kg bird",
     "                  a = ", "       Do you wish to change a, b, c or n (none)? ",
     "            enter new value of b: "},
    {"latent", editHenLatentCoefficients, HeatKind::latent, HeatKind::sensible, 2, 2, 14,
     "         Latest heat production is expressed as", "                   (for a 1.8 kg bird",
     "                   a = ", "        Do you wish to change a, b, c or n (none)? ",
     "            enter new value of b "},
};

TEST(HenCoefficients, ShowTheirColoursTextsAndCoefficients) {
    for (const CoefficientScreenCase& c : coefficientScreens) {
        SessionFixture f("n");
        c.edit(f.session);
        const TextScreen& s = f.screen();
        EXPECT_EQ(s.at(1, 1).bg, c.outerBackground) << c.name;
        EXPECT_EQ(s.at(80, 24).bg, c.outerBackground) << c.name;
        EXPECT_EQ(s.at(3, 2).bg, pc::black) << c.name;
        EXPECT_EQ(s.at(9, 3).ch, 201) << c.name;
        EXPECT_EQ(s.at(71, 22).ch, 188) << c.name;
        EXPECT_EQ(s.at(9, 3).fg, c.frameColour) << c.name;
        const std::string heading(c.heading);
        EXPECT_EQ(s.text(coefficients.col(1), coefficients.row(2), static_cast<int>(heading.size())), heading)
            << c.name;
        EXPECT_EQ(s.at(coefficients.col(10), coefficients.row(2)).fg, c.descriptionColour) << c.name;
        const std::string label(c.termLabel);
        const int valueCol = coefficients.col(static_cast<int>(label.size()) + 1);
        EXPECT_EQ(s.text(coefficients.col(1), coefficients.row(13), static_cast<int>(label.size())), label)
            << c.name;
        const char* slotNine[2][3] = {{" 5.7503E+00", "-8.4212E-02", " 4.2311E-04"},
                                      {" 1.2546E+00", " 5.8811E-02", " 0.0000E+00"}};
        const int kindIndex = c.kind == HeatKind::sensible ? 0 : 1;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(s.text(valueCol, coefficients.row(13 + i), 12),
                      std::string(slotNine[kindIndex][i]) + " ")
                << c.name;
        }
        const std::string question(c.question);
        EXPECT_EQ(s.text(coefficients.col(1), coefficients.row(17), static_cast<int>(question.size())),
                  question)
            << c.name;
        EXPECT_EQ(f.device.lastFrame().cursor,
                  (CursorState{coefficients.col(static_cast<int>(question.size()) + 1), coefficients.row(17),
                               true}))
            << c.name;
        const std::string bird(c.bird);
        EXPECT_EQ(s.text(coefficients.col(1), coefficients.row(9), static_cast<int>(bird.size()) + 1),
                  bird + " ")
            << c.name;
    }
}

TEST(HenCoefficients, ChangeOnlyTheirOwnKindAtALightRedPrompt) {
    for (const CoefficientScreenCase& c : coefficientScreens) {
        SessionFixture f("xb-0.25{Enter}C3e-5{Enter}n");
        const HeatCoefficientTable before = f.table();
        c.edit(f.session);
        EXPECT_EQ(f.table().polynomial(c.kind, AnimalSlot::layingHens),
                  (HeatPolynomial{before.at(c.kind, Term::a, AnimalSlot::layingHens), -0.25, 3e-5}))
            << c.name;
        EXPECT_EQ(f.table().polynomial(c.otherKind, AnimalSlot::layingHens),
                  before.polynomial(c.otherKind, AnimalSlot::layingHens))
            << c.name;
        const std::string prompt(c.changePrompt);
        const auto entry =
            f.waitsAt(coefficients.col(static_cast<int>(prompt.size()) + 1), coefficients.row(17));
        ASSERT_FALSE(entry.empty()) << c.name;
        const TextScreen& s = entry.front()->text();
        EXPECT_EQ(s.text(coefficients.col(1), coefficients.row(17), 58),
                  prompt + std::string(58 - prompt.size(), ' '))
            << c.name;
        EXPECT_EQ(s.at(coefficients.col(13), coefficients.row(17)).fg, pc::lightRed) << c.name;
        EXPECT_EQ(f.device.bells(), 0) << c.name;
        EXPECT_EQ(f.session.answerKey, 'n');
    }
}

} // namespace
} // namespace barnvent
