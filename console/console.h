#pragma once

#include "console/device.h"
#include "console/key.h"
#include "console/line_input.h"
#include "console/pc_colours.h"
#include "console/text_screen.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace barnvent {

// The PC text console: an 80x25 screen in 16 colours written through a window, the keyboard,
// and line input for numbers. While the graphics screen is shown, the same writes draw their
// characters into its 8x8 cells, with the whole screen as the window.
//
// Positions are (column, row) from 1, relative to the active window. The console shows the screen
// to the device only when the program is about to wait for a key, and on the bell.
class Console {
public:
    Console(Device& device, GraphicsScreen& graphics);

    Device& device() { return device_; }
    GraphicsScreen& graphics() { return graphics_; }
    const TextScreen& screen() const { return screen_; }

    // Windows and the cursor. A window or position outside the screen is ignored.
    void setWindow(int x1, int y1, int x2, int y2);
    void clearWindow();
    void clearToEndOfLine();
    void gotoXY(int x, int y);
    int cursorX() const { return cursorX_; }
    int cursorY() const { return cursorY_; }
    int windowLeft() const { return left_; }
    int windowTop() const { return top_; }
    int windowRight() const { return right_; }
    int windowBottom() const { return bottom_; }

    void setTextColor(int colour);
    void setBackground(int colour);
    int textColor() const { return textColor_; }
    int background() const { return background_; }

    // The start-up text mode: the screen cleared, all of it the window, the start-up colours back.
    // It ends the graphics screen if it is shown.
    void setTextMode80x25();

    // Writing at the cursor in the current colours, wrapping past the window's right edge and
    // scrolling the window on a line feed in its last row.
    void write(std::string_view text);
    void write(char ch);
    void writeLine(std::string_view text = {});
    void writeBlanks(int count);
    // A number in its field of `width` (see number_format.h). Where the screen leaves the columns
    // beside the field free, a wider number may take `room` columns in all, or with restOfRow the
    // row up to the window's last column; it never reaches that column, so it never wraps to the
    // next row or scrolls the window. A number wider than that is written in exponent form.
    static constexpr int restOfRow = TextScreen::columns;
    void writeFixed(double value, int width, int decimals);
    void writeFixed(double value, int width, int decimals, int room);
    void writeExponent(double value, int width);
    void bell();

    // The keyboard. Break (Ctrl+C, Ctrl+Break) ends the program with exit code 255.
    // readKey gives the key's character; keys without one give 0, except Enter (13),
    // Backspace (8), Tab (9) and Esc (27).
    char readKey();
    Key readKeyEvent();
    bool keyWaiting();
    void waitForKey();

    // Numbers from the typed line. A typed line is echoed at the cursor and wraps on to the next
    // row of the window where that row is free (holds only blanks in the current background) and
    // is not the window's last (the Enter that ends the line would scroll the window from there),
    // up to the line buffer's length; a key whose echo would run over text below or scroll the
    // window gets the bell and nothing else. A line of blanks is taken off the screen again when
    // Enter ends it and typed anew in its place, so it leaves nothing behind and moves nothing
    // below it.
    RealReading readReal();
    void dropLine() { lineInput_.dropLine(); }
    // A screen that writes more below an entry once it is read keeps typed lines off those rows:
    // they wrap onto window rows up to `row` at most. A new window lifts the limit.
    void limitEchoToRow(int row) { lastEchoRow_ = row; }
    // How many lines have been typed so far; an entry keeps the count to find its own echo again.
    long linesTyped() const { return linesTyped_; }
    // Blanks the echo of every line typed after the first `linesTypedBefore`, on every row it
    // reached and still stands on in the window.
    void eraseEchoSince(long linesTypedBefore);

    // How many times the window has scrolled; lets a routine find a remembered row again.
    long scrollCount() const { return scrollCount_; }

    // Shows the screen as it stands to the device.
    void present();
    CursorState cursorState() const;

private:
    void putCharacter(std::uint8_t ch);
    // Writes printable characters that all fit before the window's last column of the cursor's row.
    void putRow(std::string_view printable);
    void lineFeed();
    void scrollWindow();
    void typeLine();
    // Whether one more typed character can be echoed at the cursor: short of the window's last
    // column always; in that column only when the cursor then goes on to a free row below.
    bool echoFits() const;
    bool rowIsFree(int row) const;
    void recordEcho(long line);
    void forgetEcho(long line);
    void clearCells(int fromCol, int toCol, int row);

    // The cells one typed line echoed on one window row, to erase them when its entry is refused.
    struct EchoRun {
        long line = 0;
        int row = 1;
        long scrolls = 0; // scrollCount_ when written, to find the row after the window scrolled
        int fromX = 1;
        int toX = 1;
    };
    // Only the last few lines are ever erased: an entry's own, typed since it began.
    static constexpr std::size_t echoRunsKept = 128;

    Device& device_;
    GraphicsScreen& graphics_;
    TextScreen screen_;
    LineInput lineInput_;
    std::vector<EchoRun> echoRuns_;
    long linesTyped_ = 0;
    int lastEchoRow_ = noEchoRowLimit;
    static constexpr int noEchoRowLimit = TextScreen::rows;
    int left_ = 1, top_ = 1, right_ = TextScreen::columns, bottom_ = TextScreen::rows;
    int cursorX_ = 1, cursorY_ = 1;
    int textColor_ = startupTextColor;
    int background_ = startupBackground;
    long scrollCount_ = 0;

    static constexpr int startupTextColor = pc::lightGrey;
    static constexpr int startupBackground = pc::black;
};

} // namespace barnvent
