#include "console/input_routines.h"
#include "console/pc_colours.h"
#include "console/program_exit.h"
#include "tests/support/screen_fixture.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

TEST(Console, WritesWrapPastTheWindowEdgeAndScrollOnTheLastRow) {
    ConsoleFixture f;
    Console& c = f.console;
    c.setWindow(11, 5, 15, 7); // 5 columns, 3 rows
    c.setBackground(pc::blue);
    c.clearWindow();
    c.setTextColor(pc::yellow);
    c.write("abcdefg");
    EXPECT_EQ(f.screen().text(11, 5, 5), "abcde");
    EXPECT_EQ(f.screen().text(11, 6, 2), "fg");
    EXPECT_EQ(c.cursorX(), 3);
    EXPECT_EQ(c.cursorY(), 2);
    EXPECT_EQ(f.screen().at(11, 5).fg, pc::yellow);
    EXPECT_EQ(f.screen().at(11, 5).bg, pc::blue);
    EXPECT_EQ(f.screen().at(10, 5).ch, ' '); // outside the window: untouched
    c.writeLine();
    c.setBackground(pc::green);
    c.writeLine("xy"); // the line feed on the last row scrolls the window
    EXPECT_EQ(f.screen().text(11, 5, 5), "fg   ");
    EXPECT_EQ(f.screen().text(11, 6, 2), "xy");
    EXPECT_EQ(f.screen().at(11, 7).bg, pc::green); // the new row is blank in the current background
    EXPECT_EQ(f.screen().at(16, 7).bg, pc::black); // the scroll stays inside the window
    EXPECT_EQ(c.cursorY(), 3);
    EXPECT_EQ(c.scrollCount(), 1);
}

TEST(Console, WritingTheLastCellOfTheLastRowScrolls) {
    ConsoleFixture f;
    f.console.gotoXY(80, 25);
    f.console.write('Z');
    EXPECT_EQ(f.screen().at(80, 24).ch, 'Z');
    EXPECT_EQ(f.console.cursorX(), 1);
    EXPECT_EQ(f.console.cursorY(), 25);
}

TEST(Console, PositionsOutsideTheWindowAreIgnored) {
    ConsoleFixture f;
    Console& c = f.console;
    c.setWindow(10, 10, 20, 12);
    c.gotoXY(3, 2);
    c.gotoXY(12, 1); // column beyond the window's 11
    c.gotoXY(1, 4);  // row beyond the window's 3
    c.gotoXY(0, 1);
    EXPECT_EQ(c.cursorX(), 3);
    EXPECT_EQ(c.cursorY(), 2);
    c.setWindow(5, 5, 4, 6); // an inverted window is ignored
    EXPECT_EQ(c.windowLeft(), 10);
    c.setWindow(1, 1, 81, 25);
    EXPECT_EQ(c.windowRight(), 20);
}

TEST(Console, ControlCharactersAndBackspace) {
    ConsoleFixture f;
    Console& c = f.console;
    c.write("ab\bc");
    EXPECT_EQ(f.screen().text(1, 1, 3), "ac ");
    c.write("\a");
    EXPECT_EQ(f.device.bells(), 1);
    EXPECT_EQ(c.cursorX(), 3);
    c.gotoXY(1, 2);
    c.write("\b\x01\x1b\x7f");
    EXPECT_EQ(c.cursorX(), 1); // Backspace stops at column 1, other control codes write nothing
    EXPECT_EQ(f.screen().rowText(2), std::string(80, ' '));
}

TEST(Console, ClearToEndOfLineStopsAtTheWindowEdge) {
    ConsoleFixture f;
    Console& c = f.console;
    c.write(std::string(80, 'x'));
    c.setWindow(5, 1, 10, 3);
    c.setBackground(pc::cyan);
    c.gotoXY(3, 1);
    c.clearToEndOfLine();
    EXPECT_EQ(f.screen().text(1, 1, 12), "xxxxxx    xx");
    EXPECT_EQ(f.screen().at(7, 1).bg, pc::cyan);
    EXPECT_EQ(c.cursorX(), 3);
}

TEST(Console, TextModeRestoresTheStartupColoursAndClears) {
    ConsoleFixture f;
    Console& c = f.console;
    c.setBackground(pc::magenta);
    c.setTextColor(pc::lightMagenta);
    c.setWindow(3, 3, 20, 20);
    c.write("hello");
    c.setTextMode80x25();
    EXPECT_EQ(c.textColor(), 7);
    EXPECT_EQ(c.background(), 0);
    EXPECT_EQ(c.windowLeft(), 1);
    EXPECT_EQ(c.windowBottom(), 25);
    EXPECT_EQ(f.screen().at(3, 3), (Cell{' ', pc::lightGrey, pc::black}));
}

TEST(Console, NumbersAreWrittenRightAligned) {
    ConsoleFixture f;
    f.console.writeFixed(70.6, 4, 0);
    f.console.writeExponent(-0.078, 11);
    EXPECT_EQ(f.screen().text(1, 1, 15), "  71-7.8000E-02");
}

TEST(Console, ANumberTakesTheRoomBesideItsFieldButNeverTheWindowsLastColumn) {
    struct Case {
        int startColumn; // in the window of columns 11 to 30, on its last row
        double value;
        int room;
        const char* written;
    };
    const Case cases[] = {
        {1, 123456, Console::restOfRow, "123456"},    // the rest of the row is free
        {13, 1234567, Console::restOfRow, "1234567"}, // fills columns 13 to 19
        {14, 1234567, Console::restOfRow, "1.23E6"},  // would reach column 20: the exponent form
        {1, 1234567, 6, "1.23E6"},                    // a room narrower than the row
        {1, 1e300, Console::restOfRow, "1E300"},
    };
    for (const Case& c : cases) {
        ConsoleFixture f;
        f.console.setWindow(11, 5, 30, 7);
        f.console.gotoXY(c.startColumn, 3);
        f.console.writeFixed(c.value, 5, 0, c.room);
        const std::string written(c.written);
        EXPECT_EQ(f.screen().text(10 + c.startColumn, 7, static_cast<int>(written.size())), written)
            << c.value;
        EXPECT_EQ(f.console.cursorX(), c.startColumn + static_cast<int>(written.size())) << c.value;
        EXPECT_EQ(f.console.scrollCount(), 0) << c.value;
    }
}

TEST(Console, DoubleFrameInTheLastColumnDoesNotScroll) {
    ConsoleFixture f;
    Console& c = f.console;
    c.write("top");
    drawDoubleFrame(c, 1, 2, 80, 24);
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.text(1, 1, 3), "top");
    EXPECT_EQ(s.text(1, 2, 3), "╔══");
    EXPECT_EQ(s.text(79, 2, 2), "═╗");
    EXPECT_EQ(s.text(1, 13, 1), "║");
    EXPECT_EQ(s.text(80, 13, 1), "║");
    EXPECT_EQ(s.text(1, 24, 2), "╚═");
    EXPECT_EQ(s.text(79, 24, 2), "═╝");
    EXPECT_EQ(s.text(2, 13, 78), std::string(78, ' '));
    EXPECT_EQ(s.rowText(25), std::string(80, ' '));
    EXPECT_EQ(c.scrollCount(), 0);
    EXPECT_EQ(c.cursorX(), 80);
    EXPECT_EQ(c.cursorY(), 24);
}

TEST(Console, FramedScreenLeavesTheBandAndABlackWindow) {
    ConsoleFixture f;
    openFramedScreen(f.console, 6, 21, 12);
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.at(40, 2).bg, pc::black);
    EXPECT_EQ(s.at(1, 3).bg, pc::brown);
    EXPECT_EQ(s.at(80, 21).bg, pc::brown);
    EXPECT_EQ(s.at(2, 10).bg, pc::brown);
    EXPECT_EQ(s.at(3, 4).bg, pc::black);
    EXPECT_EQ(s.at(78, 20).bg, pc::black);
    EXPECT_EQ(s.at(40, 22).bg, pc::black);
    EXPECT_EQ(f.console.windowLeft(), 3);
    EXPECT_EQ(f.console.windowTop(), 4);
    EXPECT_EQ(f.console.windowRight(), 78);
    EXPECT_EQ(f.console.windowBottom(), 20);
    EXPECT_EQ(f.console.textColor(), 12);
}

TEST(Console, BreakEndsTheProgramWithExitCode255) {
    ConsoleFixture f("{Break}");
    try {
        f.console.readKey();
        FAIL() << "Break must end the program";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 255);
    }
}

TEST(Console, KeysWithoutACharacterReadAsZero) {
    ConsoleFixture f("{F1}{Up}{Enter}{Bksp}{Esc}x");
    EXPECT_EQ(f.console.readKey(), 0);
    EXPECT_EQ(f.console.readKey(), 0);
    EXPECT_EQ(f.console.readKey(), 13);
    EXPECT_EQ(f.console.readKey(), 8);
    EXPECT_EQ(f.console.readKey(), 27);
    EXPECT_EQ(f.console.readKey(), 'x');
}

TEST(Console, WritesOnTheGraphicsScreenDrawCells) {
    ConsoleFixture f;
    f.graphics.open();
    f.console.setWindow(1, 1, 80, 25);
    f.console.gotoXY(2, 3);
    f.console.write("A ");
    EXPECT_EQ(f.graphics.textAt(2, 3), 'A');
    EXPECT_TRUE(f.graphics.cellShowsText(2, 3));
    EXPECT_EQ(f.graphics.textAt(3, 3), ' ');
    EXPECT_EQ(f.screen().at(2, 3).ch, ' '); // the text screen is not written meanwhile
    f.console.gotoXY(81, 3);                // ignored: the next text goes where the cursor stands
    f.console.write("B");
    EXPECT_EQ(f.graphics.textAt(4, 3), 'B');
    f.console.present();
    EXPECT_TRUE(f.device.lastFrame().isGraphics());
    EXPECT_FALSE(f.device.lastFrame().cursor.visible);
}

// A string is written as one row where it can be; what it leaves on the screen, in text and in
// graphics, and where the cursor ends must be what its characters written one by one leave.
TEST(Console, AStringWritesWhatItsCharactersWrittenOneByOneWrite) {
    struct Case {
        const char* what;
        int left, top, right, bottom;
        int col, row;
        std::string_view text;
    };
    const Case cases[] = {
        {"runs to the window's last column and wraps", 11, 5, 15, 7, 1, 1, "abcdefghijklmnop"},
        {"ends exactly before the last column", 11, 5, 15, 7, 2, 1, "abc"},
        {"fills the last column of the last row and scrolls", 11, 5, 15, 7, 1, 3, "vwxyz12"},
        {"controls inside the run", 1, 1, 80, 25, 70, 2, "ab\bc\rde\nf\x01g\x7fhijklmnopqrstu"},
        {"more than the screen's width on its last row", 1, 1, 80, 25, 1, 25,
         "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567"},
        {"a window one column wide", 40, 3, 40, 6, 1, 1, "abcdef"},
        {"from the last column", 1, 1, 80, 25, 80, 10, "xyz"},
        {"characters beyond ASCII", 1, 1, 80, 25, 75, 12, "\xc9\xcd\xbb\xba\xc8\xbc\xff\x80"},
    };
    for (const Case& c : cases) {
        for (const bool graphics : {false, true}) {
            SCOPED_TRACE(std::string(c.what) +
                         (graphics ? " on the graphics screen" : " on the text screen"));
            ConsoleFixture whole;
            ConsoleFixture single;
            for (ConsoleFixture* f : {&whole, &single}) {
                if (graphics) f->graphics.open();
                f->console.setWindow(c.left, c.top, c.right, c.bottom);
                f->console.setTextColor(pc::yellow);
                f->console.setBackground(pc::blue);
                f->console.gotoXY(c.col, c.row);
            }
            whole.console.write(c.text);
            for (const char ch : c.text) single.console.write(ch);
            EXPECT_EQ(whole.screen(), single.screen());
            EXPECT_EQ(whole.graphics, single.graphics);
            EXPECT_EQ(whole.console.cursorX(), single.console.cursorX());
            EXPECT_EQ(whole.console.cursorY(), single.console.cursorY());
            EXPECT_EQ(whole.console.scrollCount(), single.console.scrollCount());
        }
    }
}

} // namespace
} // namespace barnvent
