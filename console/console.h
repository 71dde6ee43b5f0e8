#pragma once

#include "console/device.h"
#include "console/key.h"
#include "console/line_input.h"
#include "console/pc_colours.h"
#include "console/text_screen.h"

#include <cstdint>
#include <string_view>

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

    // Numbers from the typed line.
    RealReading readReal();
    void dropLine() { lineInput_.dropLine(); }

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
    void clearCells(int fromCol, int toCol, int row);

    Device& device_;
    GraphicsScreen& graphics_;
    TextScreen screen_;
    LineInput lineInput_;
    int left_ = 1, top_ = 1, right_ = TextScreen::columns, bottom_ = TextScreen::rows;
    int cursorX_ = 1, cursorY_ = 1;
    int textColor_ = startupTextColor;
    int background_ = startupBackground;
    long scrollCount_ = 0;

    static constexpr int startupTextColor = pc::lightGrey;
    static constexpr int startupBackground = pc::black;
};

} // namespace barnvent
