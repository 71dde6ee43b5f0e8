#include "console/input_routines.h"
#include "console/pc_colours.h"
#include "tests/support/screen_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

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
    ConsoleFixture f("{Enter}{Enter}8{Enter}");
    f.console.gotoXY(20, 3);
    double value = 0;
    readNumber(f.console, value);
    EXPECT_EQ(value, 8);
    EXPECT_EQ(f.device.bells(), 0);
    EXPECT_EQ(f.screen().text(1, 5, 2), "8 "); // each Enter moved the echo one row down
}

TEST(ReadNumber, ALineOfBlanksLeavesNothingBehindAndMovesNothing) {
    // Short, up to the window's last column, and long enough to wrap onto the row below.
    for (const int blanks : {3, 61, 100}) {
        ConsoleFixture f(std::string(static_cast<std::size_t>(blanks), ' ') + "{Enter}7{Enter}");
        Console& c = f.console;
        c.setWindow(1, 1, 80, 25);
        c.gotoXY(20, 3);
        c.write("ab");
        c.gotoXY(20, 3);
        double value = 0;
        readNumber(c, value);
        EXPECT_EQ(value, 7) << blanks;
        EXPECT_EQ(f.device.bells(), 0) << blanks;
        // The 7 was typed where the blanks began, over what stood there, and its Enter moved the
        // cursor to the row below as a line typed there at once would have.
        EXPECT_EQ(f.screen().text(18, 3, 4), "  7 ") << blanks;
        EXPECT_EQ(f.screen().rowText(4), std::string(80, ' ')) << blanks;
        EXPECT_EQ(c.cursorX(), 1) << blanks;
        EXPECT_EQ(c.cursorY(), 4) << blanks;
        // The blanks' echo ran on past the window's last column onto the row below; after Enter
        // the 7 was waited for back where they began.
        const std::vector<const PresentedFrame*> waits = f.waits();
        ASSERT_EQ(waits.size(), static_cast<std::size_t>(blanks) + 3) << blanks;
        const int endColumn = 20 + blanks;
        const CursorState afterBlanks =
            endColumn > 80 ? CursorState{endColumn - 80, 4, true} : CursorState{endColumn, 3, true};
        EXPECT_EQ(waits[static_cast<std::size_t>(blanks)]->cursor, afterBlanks) << blanks;
        EXPECT_EQ(waits[static_cast<std::size_t>(blanks) + 1]->cursor, (CursorState{20, 3, true})) << blanks;
    }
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

TEST(ReadNumber, ATypedLineWrapsOntoFreeRowsAndNeverScrolls) {
    struct Case {
        const char* name;
        int startColumn; // in the window of columns 15 to 66, rows 2 to 19 (window rows 1 to 18)
        int startRow;
        bool textBelow;          // an x stands in the middle of the row below
        int backgroundBelow;     // of the blanks on the rows below
        std::vector<int> echoed; // characters echoed on the row where the line began, and below
        int scrolls = 0;         // only the Enter on the window's last row scrolls it
    };
    const Case cases[] = {
        // The whole row to its last column, then the next row short of its last: the row after
        // that is the window's last, from which the Enter would scroll the window.
        {"two rows", 27, 16, false, pc::black, {26, 51}},
        {"from the last column", 52, 16, false, pc::black, {1, 51}},
        {"up to the buffer's 126 characters", 1, 10, false, pc::black, {52, 52, 22}},
        {"text below", 27, 10, true, pc::black, {25}},
        {"a coloured band below", 27, 10, false, pc::blue, {25}},
        {"above the last row", 27, 17, false, pc::black, {25}},
        {"on the last row", 27, 18, false, pc::black, {25}, 1},
    };
    for (const Case& c : cases) {
        constexpr int typed = 130;
        ConsoleFixture f(std::string(typed, '1') + "{Enter}");
        Console& console = f.console;
        console.setWindow(15, 2, 66, 19);
        console.setBackground(c.backgroundBelow);
        for (int row = c.startRow + 1; row <= 18; ++row) {
            console.gotoXY(1, row);
            console.clearToEndOfLine();
        }
        console.setBackground(pc::black);
        if (c.textBelow) {
            console.gotoXY(26, c.startRow + 1);
            console.write('x');
        }
        console.gotoXY(c.startColumn, c.startRow);
        double value = 0;
        readNumber(console, value);
        int accepted = 0;
        for (int count : c.echoed) accepted += count;
        EXPECT_EQ(value, std::stod(std::string(static_cast<std::size_t>(accepted), '1'))) << c.name;
        // Each key that found no room is refused with the bell and nothing else; no echo scrolls.
        EXPECT_EQ(f.device.bells(), typed - accepted) << c.name;
        EXPECT_EQ(console.scrollCount(), c.scrolls) << c.name;
        int column = 14 + c.startColumn;
        int row = c.startRow + 1 - c.scrolls;
        for (int count : c.echoed) {
            EXPECT_EQ(f.screen().text(column, row, count), std::string(static_cast<std::size_t>(count), '1'))
                << c.name << " row " << row;
            if (column + count <= 66) {
                EXPECT_EQ(f.screen().at(column + count, row).ch, ' ') << c.name;
            }
            column = 15;
            ++row;
        }
        // The row after the echo is as it was: the x still stands in its middle.
        const std::string rowAfter =
            c.textBelow ? std::string(25, ' ') + 'x' + std::string(26, ' ') : std::string(52, ' ');
        EXPECT_EQ(f.screen().text(15, row, 52), rowAfter) << c.name;
    }
}

TEST(ReadNumber, ARefusedLineIsErasedOnEveryRowItsEchoReached) {
    ConsoleFixture f(std::string(40, 'x') + "{Enter}5{Enter}");
    Console& c = f.console;
    c.gotoXY(70, 6);
    c.write("C:");
    c.gotoXY(5, 8);
    c.write("below");
    c.gotoXY(60, 6);
    double value = 0;
    readNumber(c, value);
    EXPECT_EQ(value, 5);
    EXPECT_EQ(f.device.bells(), 1); // for the bad token only: the echo found room on the row below
    EXPECT_EQ(f.screen().text(60, 6, 21), "5" + std::string(20, ' '));
    EXPECT_EQ(f.screen().rowText(7), std::string(80, ' '));
    EXPECT_EQ(f.screen().text(1, 8, 9), "    below");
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
