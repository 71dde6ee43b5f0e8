#include "console/pc_colours.h"
#include "entry/intro_screens.h"
#include "entry_fixture.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

// The title and explanation screens are black inside a magenta border of two columns at each
// side and one row at top and bottom.
void expectMagentaBorder(const TextScreen& s) {
    for (int row : {1, 25}) {
        EXPECT_EQ(s.at(1, row).bg, pc::magenta) << row;
        EXPECT_EQ(s.at(40, row).bg, pc::magenta) << row;
        EXPECT_EQ(s.at(80, row).bg, pc::magenta) << row;
    }
    for (int row : {2, 13, 24}) {
        EXPECT_EQ(s.at(2, row).bg, pc::magenta) << row;
        EXPECT_EQ(s.at(3, row).bg, pc::black) << row;
        EXPECT_EQ(s.at(78, row).bg, pc::black) << row;
        EXPECT_EQ(s.at(79, row).bg, pc::magenta) << row;
    }
}

TEST(TitleScreen, GreetsNamesTheProgramAndWaitsForAnyKey) {
    EntryFixture f("q");
    ASSERT_TRUE(f.run(showTitleScreen));
    const TextScreen& s = f.screen();
    expectMagentaBorder(s);

    // The notice stands in the bottom border and ends before the last column, so nothing scrolled.
    const std::string notice = "barnvent - free software for barn designers";
    EXPECT_EQ(s.text(24, 25, static_cast<int>(notice.size())), notice);
    EXPECT_EQ(s.at(24, 25).fg, pc::lightMagenta);
    EXPECT_EQ(s.at(24, 25).bg, pc::magenta);
    EXPECT_EQ(s.text(24 + static_cast<int>(notice.size()), 25, 80 - 23 - static_cast<int>(notice.size())),
              blanks(80 - 23 - static_cast<int>(notice.size())));

    // The welcome line fits its row inside the border; the dashes follow on the next row.
    EXPECT_EQ(s.text(3, 3, 30), blanks(10) + "Welcome to BARNVENT,");
    EXPECT_EQ(s.at(13, 3).fg, pc::white);
    EXPECT_EQ(s.text(3, 4, 10), blanks(10)); // nothing of the welcome wrapped
    EXPECT_EQ(s.text(13, 4, 56), std::string(55, '-') + " ");
    EXPECT_EQ(s.at(13, 4).fg, pc::magenta);
    EXPECT_EQ(s.at(13, 4).bg, pc::black);

    EXPECT_EQ(s.text(3, 6, 65), blanks(10) + "This program calculates and sketches ventilation graphs");
    EXPECT_EQ(s.text(13, 8, 45), "        humidity, and carbon dioxide control.");
    EXPECT_EQ(s.at(13, 6).fg, pc::white);
    EXPECT_EQ(s.text(3, 11, 63), blanks(11) + "PLEASE NOTE: If you will wish to have a printed copy");
    EXPECT_EQ(s.text(14, 14, 32), "             is prepared for it.");
    EXPECT_EQ(s.text(3, 17, 62), blanks(12) + "To configure your system to print graphics output,");
    EXPECT_EQ(s.text(15, 18, 53), "first press <ctrl><break> to exit this program.  Then");
    EXPECT_EQ(s.text(15, 20, 28), "and call this program again.");
    EXPECT_EQ(s.text(3, 23, 49), blanks(24) + "Press any key to continue");

    EXPECT_EQ(f.waitingCursor(), (CursorState{52, 23, true}));
    EXPECT_EQ(f.session.answerKey, 'q');
    EXPECT_EQ(f.device.keysRead(), 1u);
}

TEST(VentilationGraphExplanation, TextRowsAndPause) {
    EntryFixture f("{Enter}");
    f.console.setTextColor(pc::cyan);
    ASSERT_TRUE(f.run(explainVentilationGraph));
    const TextScreen& s = f.screen();
    expectMagentaBorder(s);
    EXPECT_EQ(s.rowText(2), blanks(80));
    EXPECT_EQ(s.text(3, 3, 55), blanks(19) + "FIRST...What is a Ventilation Graph?");
    EXPECT_EQ(s.at(22, 3).fg, pc::white);
    EXPECT_EQ(s.text(3, 5, 64), blanks(7) + "A ventilation graph is a means to display the ventilation");
    EXPECT_EQ(s.text(10, 8, 63), "airspace.  It is drawn for given values of inside environmental");
    EXPECT_EQ(s.text(10, 16, 55), "computerized control of barn environment is considered.");
    EXPECT_EQ(s.text(3, 17, 76), std::string(76, ' '));
    EXPECT_EQ(s.text(10, 18, 60), "At any outside air temperature, either temperature, relative");
    EXPECT_EQ(s.text(10, 21, 48), "one which requires the highest ventilation rate.");
    EXPECT_EQ(s.text(27, 23, 25), "Press Any Key to Continue");
    EXPECT_EQ(f.waitingCursor(), (CursorState{52, 23, true}));
    EXPECT_EQ(f.session.answerKey, 13);
}

TEST(ReadyScreen, NestedBandsTextInStartupColourAndPause) {
    EntryFixture f("x");
    f.console.setTextColor(pc::yellow);
    ASSERT_TRUE(f.run(showReadyScreen));
    const TextScreen& s = f.screen();
    // Blue outside, a light grey band, black inside.
    EXPECT_EQ(s.at(1, 1).bg, pc::blue);
    EXPECT_EQ(s.at(2, 12).bg, pc::blue);
    EXPECT_EQ(s.at(3, 12).bg, pc::lightGrey);
    EXPECT_EQ(s.at(4, 12).bg, pc::lightGrey);
    EXPECT_EQ(s.at(5, 12).bg, pc::black);
    EXPECT_EQ(s.at(76, 12).bg, pc::black);
    EXPECT_EQ(s.at(77, 12).bg, pc::lightGrey);
    EXPECT_EQ(s.at(79, 12).bg, pc::blue);
    EXPECT_EQ(s.at(40, 2).bg, pc::lightGrey);
    EXPECT_EQ(s.at(40, 3).bg, pc::black);
    EXPECT_EQ(s.at(40, 23).bg, pc::black);
    EXPECT_EQ(s.at(40, 24).bg, pc::lightGrey);
    EXPECT_EQ(s.at(40, 25).bg, pc::blue);

    EXPECT_EQ(s.text(5, 5, 63), blanks(7) + "You are now ready to enter the building and animal data.");
    EXPECT_EQ(s.at(12, 5).fg, pc::lightGrey);
    EXPECT_EQ(s.text(12, 9, 22), "carbon dioxide levels.");
    EXPECT_EQ(s.text(12, 11, 58), "for the type of animal you choose, you may use the default");
    EXPECT_EQ(s.text(5, 15, 62), blanks(7) + "  The data needed are: a, b and c for Q = a + bT + cT^2");
    EXPECT_EQ(s.text(12, 17, 55), "If you do not have that data available, then exit this ");
    EXPECT_EQ(s.text(12, 22, 26), "obtain reasonable results.");
    // The last line has no line end: the cursor waits just behind it.
    EXPECT_EQ(f.waitingCursor(), (CursorState{38, 22, true}));
    EXPECT_EQ(f.session.answerKey, 'x');
}

} // namespace
} // namespace barnvent
