#pragma once

#include "console/device.h"
#include "pixels/graphics_screen.h"
#include "terminal/terminal_cells.h"
#include "terminal/terminal_charset.h"
#include "terminal/terminal_colours.h"

#include <array>
#include <string>

namespace barnvent {

// Turns the difference between what the terminal shows and what it should show into the fewest
// bytes it can: only changed cells are written, the cursor moves only where a change is, a colour
// sequence is sent only when the colours change (one sequence for both colours), a blank takes
// whatever text colour is current (it shows none), a row that ends in blanks of one background is
// erased to its end where the terminal erases in the current background (and its window is no
// wider than the screen), and nothing is reset after an update.
class TerminalTextWriter {
public:
    TerminalTextWriter(ColourDepth depth, bool backgroundColourErase,
                       TerminalCharset charset = TerminalCharset::utf8());

    // The bytes that bring the terminal from what it shows to `wanted`, with the cursor shown at
    // `cursor` (or hidden). `full` repaints the whole screen from a cleared one.
    std::string update(const TerminalCells& wanted, CursorState cursor, bool full);

    // The size of the terminal's window. Where it is larger than the screen nothing is erased in a
    // screen colour, so that the cells beyond the screen keep the terminal's own colours.
    void setWindowSize(int columns, int rows);

    // Something else wrote to the terminal: its cells, colours, cursor and cursor visibility are
    // no longer known, and the next update repaints everything.
    void forget();
    // Something else set the colours: the next cell written sets its own.
    void forgetColours() { styleKnown_ = false; }

    // What the writer believes the terminal shows.
    const TerminalCells& shown() const { return shown_; }

private:
    struct Style {
        int fg = -1; // terminal colour numbers, -1 unknown
        int bg = -1;
        bool bold = false;
        bool reverse = false;
        bool operator==(const Style&) const = default;
    };
    Style styleFor(const TerminalCell& cell) const;
    Style blankStyle(const TerminalCell& cell) const;
    void setStyle(std::string& out, const Style& style);
    void moveTo(std::string& out, int col, int row);
    void bridgeGap(std::string& out, int col, int row);
    void put(std::string& out, int col, int row, const TerminalCell& cell);
    bool changed(const TerminalCell& shown, const TerminalCell& wanted) const;
    bool eraseInColour() const { return backgroundColourErase_ && depth_ != ColourDepth::none; }
    bool rowEraseInColour() const { return eraseInColour() && windowColumns_ == textColumns; }
    bool clearInColour() const { return rowEraseInColour() && windowRows_ == textRows; }
    int changedCells(const TerminalCells& wanted) const;
    void clearInBackground(std::string& out, const TerminalCells& wanted);
    void clearInTerminalColours(std::string& out);
    void fillShown(const TerminalCell& cell);
    bool eraseRestOfRow(std::string& out, const TerminalCells& wanted, int col, int row);
    void writeRow(std::string& out, const TerminalCells& wanted, int row);
    void placeCursor(std::string& out, CursorState cursor);
    std::string writeUpdate(const TerminalCells& wanted, CursorState cursor, bool full);

    ColourDepth depth_;
    bool backgroundColourErase_;
    TerminalCharset charset_;
    bool lineDrawing_ = false; // the line-drawing set is on
    // The terminal's colours for the 16 PC text colours and 8 backgrounds, looked up once.
    std::array<TerminalColour, 16> textColours_{};
    std::array<TerminalColour, 8> backgroundColours_{};
    int windowColumns_ = textColumns;
    int windowRows_ = textRows;
    TerminalCells shown_;
    bool shownKnown_ = false;
    Style current_;
    bool styleKnown_ = false;
    int currentFgPc_ = 7; // the PC text colour of the current style, given to blanks
    int cursorCol_ = 0;   // 0: unknown
    int cursorRow_ = 0;
    int cursorVisible_ = -1; // -1 unknown
};

} // namespace barnvent
