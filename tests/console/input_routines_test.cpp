#include "console/input_routines.h"
#include "tests/support/screen_fixture.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

TEST(ReadNumber, OneLineFeedsTwoReads) {
    ConsoleFixture f("12 7.5{Enter}");
    Console& c = f.console;
    c.gotoXY(10, 5);
    double first = 0;
    double second = 0;
    readNumber(c, first);
    EXPECT_EQ(first, 12);
    EXPECT_EQ(f.screen().text(10, 5, 7), "12 7.5 ");
    EXPECT_EQ(c.cursorX(), 1); // the Enter echoed a line end
    EXPECT_EQ(c.cursorY(), 6);
    const std::size_t keysBefore = f.device.keysRead();
    c.gotoXY(30, 12);
    readNumber(c, second); // taken from the same line, without waiting and without echo
    EXPECT_EQ(second, 7.5);
    EXPECT_EQ(f.device.keysRead(), keysBefore);
    EXPECT_EQ(f.screen().text(30, 12, 3), "   ");
}

TEST(ReadNumber, BadTokensRingTheBellAndAreTypedAgainInPlace) {
    const char* badTokens[] = {"abc", "1,5", "5.", ".5", "1e", "12abc", "1e999"};
    for (const char* bad : badTokens) {
        ConsoleFixture f(std::string(bad) + "{Enter}-3{Enter}");
        Console& c = f.console;
        c.setWindow(5, 2, 60, 20);
        c.write("Value = ");
        double value = 99;
        readNumber(c, value);
        EXPECT_EQ(value, -3) << bad;
        EXPECT_EQ(f.device.bells(), 1) << bad;
        // The retyped value stands where the first entry began; the bad echo is gone.
        EXPECT_EQ(f.screen().text(5, 2, 14), "Value = -3    ") << bad;
        // Right after the bell the cursor was back at the start of the entry, the row cleared.
        bool sawErasedRow = false;
        for (const PresentedFrame& frame : f.device.frames()) {
            if (frame.text().text(5, 2, 20) == "Value =             " &&
                frame.cursor == CursorState{13, 2, true}) {
                sawErasedRow = true;
            }
        }
        EXPECT_TRUE(sawErasedRow) << bad;
    }
}

TEST(ReadNumber, ValidTokens) {
    struct Case {
        const char* typed;
        double value;
    };
    const Case cases[] = {{"-3", -3}, {"+4", 4}, {"2.50", 2.5}, {"1E3", 1000}, {"1.5E-3", 0.0015}};
    for (const Case& c : cases) {
        ConsoleFixture f(std::string(c.typed) + "{Enter}");
        double value = 0;
        readNumber(f.console, value);
        EXPECT_EQ(value, c.value) << c.typed;
        EXPECT_EQ(f.device.bells(), 0) << c.typed;
    }
}

TEST(ReadNumber, EnterOnAnEmptyLineWaitsWithoutABell) {
    ConsoleFixture f("{Enter}   {Enter}8{Enter}");
    f.console.gotoXY(20, 3);
    double value = 0;
    readNumber(f.console, value);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(f.device.bells(), 0);
    EXPECT_EQ(f.screen().text(1, 5, 2), "8 "); // each Enter moved the echo one row down
}

TEST(ReadNumber, BackspaceAndEscEditTheTypedLine) {
    ConsoleFixture f("129{Bksp}5{Enter}777{Esc}4{Enter}");
    double value = 0;
    readNumber(f.console, value);
    EXPECT_EQ(value, 125);
    EXPECT_EQ(f.screen().text(1, 1, 4), "125 ");
    readNumber(f.console, value);
    EXPECT_EQ(value, 4);
    EXPECT_EQ(f.screen().text(1, 2, 4), "4   ");
}

TEST(ReadNumber, TheTypedLineStaysOnItsRowShortOfTheWindowsLastColumn) {
    struct Case {
        int windowLeft;
        int windowRight;
        int startColumn; // in the window
        int longest;
    };
    // The whole width from column 1; the building frame's inside behind its F prompt; one column
    // and no column left before the window's last.
    const Case cases[] = {{1, 80, 1, 79}, {15, 66, 27, 25}, {15, 66, 51, 1}, {15, 66, 52, 0}};
    for (const Case& c : cases) {
        ConsoleFixture f(std::string(130, '1') + "{Enter}7{Enter}");
        f.console.setWindow(c.windowLeft, 2, c.windowRight, 19);
        f.console.gotoXY(c.startColumn, 16);
        double value = 0;
        readNumber(f.console, value);
        // Each key past the row's room is refused with the bell; nothing wraps or scrolls.
        EXPECT_EQ(f.device.bells(), 130 - c.longest) << c.startColumn;
        EXPECT_EQ(f.console.scrollCount(), 0) << c.startColumn;
        const int column = c.windowLeft + c.startColumn - 1;
        EXPECT_EQ(f.screen().text(column, 17, c.longest),
                  std::string(static_cast<std::size_t>(c.longest), '1'));
        EXPECT_EQ(f.screen().at(c.windowRight, 17).ch, ' ') << c.startColumn;
        if (c.longest > 0) {
            EXPECT_EQ(value, std::stod(std::string(static_cast<std::size_t>(c.longest), '1')));
            EXPECT_EQ(f.screen().rowText(18), std::string(80, ' ')) << c.startColumn;
        } else {
            EXPECT_EQ(value, 7); // nothing could be typed there: Enter, and the next row's line
        }
    }
}

TEST(ReadNumber, NonCharacterKeysAreNotEchoed) {
    ConsoleFixture f("{F1}{Up}{Tab}5{Del}{Enter}");
    double value = 0;
    readNumber(f.console, value);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(f.screen().text(1, 1, 3), "5  ");
}

TEST(ReadChoice, AcceptsEitherCaseAndIgnoresOtherKeys) {
    ConsoleFixture f("x7{Enter}{F2} y");
    f.console.gotoXY(46, 24);
    char key = 0;
    readChoice(f.console, key, "YN");
    EXPECT_EQ(key, 'y');
    EXPECT_EQ(f.device.bells(), 0);
    EXPECT_EQ(f.screen().rowText(24), std::string(80, ' '));
    EXPECT_EQ(f.console.cursorX(), 46);
    ConsoleFixture upper("N");
    readChoice(upper.console, key, "YN");
    EXPECT_EQ(key, 'N');
}

} // namespace
} // namespace barnvent
