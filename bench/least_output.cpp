#include "bench/least_output.h"

#include "bench/pty_terminal.h"
#include "terminal/terminal_answers.h"
#include "terminal/terminal_cells.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminal_kitty.h"
#include "terminal/terminal_sixel.h"

#include <algorithm>
#include <array>
#include <string>

namespace barnvent {

namespace {

constexpr std::size_t cellCount = static_cast<std::size_t>(textColumns) * textRows;
constexpr std::string_view clearScreen = "\x1b[H\x1b[J";
constexpr std::size_t visibilityChange = 6; // CSI ? 25 h or l

bool showsPixels(PictureMode mode) {
    return mode == PictureMode::sixel || mode == PictureMode::kitty;
}

// The text rows a picture covers: a Sixel picture leaves the last row in characters.
int pictureRows(PictureMode mode) {
    return mode == PictureMode::sixel ? textRows - 1 : textRows;
}

bool covered(const PresentedFrame& frame, PictureMode mode, int row) {
    return frame.isGraphics() && showsPixels(mode) && row <= pictureRows(mode);
}

TerminalCells cellsOf(const PresentedFrame& frame) {
    if (!frame.isGraphics()) return cellsForText(frame.text());
    // Cells not under a picture show the graph in characters.
    return cellsForPicture(frame.graphics(), PictureMode::braille);
}

std::size_t utf8Length(char32_t ch) {
    return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

std::size_t numberLength(int n) {
    return std::to_string(n).size();
}

// CSI row;col H, or CSI n C forward on the same row, or carriage return and line feed to the next
// row and then forward, whichever is shortest. A row of 0 means the cursor is nowhere known.
std::size_t cursorMove(int fromCol, int fromRow, int toCol, int toRow) {
    if (fromRow == toRow && fromCol == toCol) return 0;
    std::size_t best = 3 + numberLength(toRow) + 1 + numberLength(toCol);
    const auto forward = [](int n) { return n == 0 ? std::size_t{0} : 3 + numberLength(n); };
    if (fromRow == toRow && fromCol < toCol && fromCol <= textColumns)
        best = std::min(best, forward(toCol - fromCol));
    if (fromRow != 0 && toRow == fromRow + 1) best = std::min(best, 2 + forward(toCol - 1));
    return best;
}

// The colour change to the cell's colours from the current ones; a blank needs only its
// background, since its text colour does not show.
std::size_t colourChange(const TerminalCell& cell, int& fg, int& bg) {
    const bool blank = cell.ch == U' ';
    const bool fgChanges = !blank && cell.fg != fg;
    const bool bgChanges = cell.bg != bg;
    if (!fgChanges && !bgChanges) return 0;
    const int f = terminalColour(cell.fg, ColourDepth::palette256).number;
    const int b = terminalColour(cell.bg, ColourDepth::palette256).number;
    if (!blank) fg = cell.fg;
    bg = cell.bg;
    // CSI 38;5;f m, CSI 48;5;b m, or both in one: CSI 38;5;f;48;5;b m.
    if (fgChanges && bgChanges) return 2 + 5 + numberLength(f) + 5 + numberLength(b) + 1;
    return 2 + 5 + numberLength(fgChanges ? f : b) + 1;
}

std::size_t backgroundChange(int bg) {
    return 2 + 5 + numberLength(terminalColour(bg, ColourDepth::palette256).number) + 1;
}

struct Writing {
    std::size_t bytes = 0;
    int endCol = 0; // where the cursor is after the writing, row 0 when nothing was written
    int endRow = 0;
};

bool sameLook(const TerminalCell& a, const TerminalCell& b) {
    return a.ch == b.ch && a.bg == b.bg && (a.ch == U' ' || a.fg == b.fg);
}

// Writes the marked cells row by row; a run of blanks may be erased instead (CSI n X, or CSI K to
// the end of the row), except over Sixel pixels, which only written characters remove.
Writing writeCells(const TerminalCells& cells, const std::array<bool, cellCount>& marked, bool mayErase,
                   int startCol = 0, int startRow = 0) {
    Writing w{0, startCol, startRow};
    int fg = -1;
    int bg = -1;
    for (int row = 1; row <= textRows; ++row) {
        int col = 1;
        while (col <= textColumns) {
            if (!marked[static_cast<std::size_t>((row - 1) * textColumns + col - 1)]) {
                ++col;
                continue;
            }
            const TerminalCell& cell = cells.at(col, row);
            int run = 1;
            while (col + run <= textColumns &&
                   marked[static_cast<std::size_t>((row - 1) * textColumns + col + run - 1)] &&
                   sameLook(cells.at(col + run, row), cell)) {
                ++run;
            }
            w.bytes += cursorMove(w.endCol, w.endRow, col, row);
            w.bytes += colourChange(cell, fg, bg);
            std::size_t cost = utf8Length(cell.ch) * static_cast<std::size_t>(run);
            int endCol = col + run;
            if (cell.ch == U' ' && mayErase) {
                const bool toRowEnd = col + run > textColumns;
                const std::size_t erase = toRowEnd ? 3 : 3 + numberLength(run);
                if (erase < cost) {
                    cost = erase;
                    endCol = col; // erasing leaves the cursor where it is
                }
            }
            w.bytes += cost;
            w.endCol = endCol;
            w.endRow = row;
            col += run;
        }
    }
    return w;
}

std::size_t cursorBytes(const Writing& w, const CursorState& before, const CursorState& after) {
    const std::size_t bytes = before.visible != after.visible ? visibilityChange : 0;
    if (!after.visible) return bytes;
    const int col = w.endRow == 0 ? before.col : w.endCol;
    const int row = w.endRow == 0 ? before.row : w.endRow;
    return bytes + cursorMove(col, row, after.col, after.row);
}

std::size_t pictureBytes(const PresentedFrame& frame, PictureMode mode) {
    const CellPixels cell{answeredCellWidth, answeredCellHeight};
    if (mode == PictureMode::kitty)
        return kittyShowPicture(frame.graphics(), kittyPictureLayout(cell)).size();
    // The Sixel terminal played is xterm, which is sent the lit pixels only.
    return encodeSixel(frame.graphics(), sixelPictureLayout(cell, pictureRows(mode)), SixelPixels::litOnly)
        .size();
}

LeastOutput least(const TerminalCells& shownCells, const PresentedFrame& before, bool beforePixels,
                  const PresentedFrame& after, PictureMode mode, const Bitmap* kept = nullptr) {
    LeastOutput out;
    const TerminalCells wanted = cellsOf(after);
    const bool sixelUnder = beforePixels && mode == PictureMode::sixel;
    std::array<bool, cellCount> changed{};
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col) {
            const std::size_t i = static_cast<std::size_t>((row - 1) * textColumns + col - 1);
            if (covered(after, mode, row)) continue;
            const bool underPicture = beforePixels && covered(before, mode, row);
            changed[i] = (underPicture && sixelUnder) || !(shownCells.at(col, row) == wanted.at(col, row));
        }
    }
    const Writing diff = writeCells(wanted, changed, !sixelUnder, before.cursor.col, before.cursor.row);
    out.cells = diff.bytes + cursorBytes(diff, before.cursor, after.cursor);
    // A clear in one background, then the cells that differ from it; ordinary clears do not
    // remove Sixel pixels.
    if (!sixelUnder) {
        for (int bg = 0; bg < 8; ++bg) {
            std::array<bool, cellCount> left{};
            for (int row = 1; row <= textRows; ++row) {
                for (int col = 1; col <= textColumns; ++col) {
                    const TerminalCell& cell = wanted.at(col, row);
                    left[static_cast<std::size_t>((row - 1) * textColumns + col - 1)] =
                        !covered(after, mode, row) && !(cell.ch == U' ' && cell.bg == bg);
                }
            }
            const Writing w = writeCells(wanted, left, true, 1, 1);
            const std::size_t total = backgroundChange(bg) + clearScreen.size() + w.bytes +
                                      cursorBytes(w, CursorState{1, 1, before.cursor.visible}, after.cursor);
            out.cells = std::min(out.cells, total);
        }
    }
    const bool afterPixels = after.isGraphics() && showsPixels(mode);
    if (afterPixels && (!beforePixels || !(before.graphics().bitmap() == after.graphics().bitmap()))) {
        const bool placeKept =
            mode == PictureMode::kitty && kept != nullptr && *kept == after.graphics().bitmap();
        out.picture = placeKept ? kittyPlacePicture().size() : pictureBytes(after, mode);
    }
    if (beforePixels && !afterPixels && mode == PictureMode::kitty) out.picture = kittyHidePicture().size();
    return out;
}

} // namespace

std::size_t changedCells(const PresentedFrame& before, const PresentedFrame& after) {
    const TerminalCells a = cellsOf(before);
    const TerminalCells b = cellsOf(after);
    std::size_t changed = 0;
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col)
            changed += sameLook(a.at(col, row), b.at(col, row)) ? 0 : 1;
    }
    return changed;
}

LeastOutput leastOutput(const PresentedFrame& before, const PresentedFrame& after, PictureMode mode,
                        const Bitmap* kept) {
    const bool beforePixels = before.isGraphics() && showsPixels(mode);
    TerminalCells shown = cellsOf(before);
    if (beforePixels) {
        // Under the picture the terminal's cells are blank.
        for (int row = 1; row <= pictureRows(mode); ++row) {
            for (int col = 1; col <= textColumns; ++col) shown.at(col, row) = TerminalCell{};
        }
    }
    return least(shown, before, beforePixels, after, mode, kept);
}

std::size_t leastStartOutput() {
    return std::string_view("\x1b[?1049h\x1b[?1h\x1b=").size() + terminalQuestions().size();
}

std::size_t leastRestoreOutput() {
    return std::string_view("\x1b[m\x1b[?25h\x1b[?1l\x1b>\x1b[?1049l").size();
}

LeastOutput leastFirstOutput(const PresentedFrame& first, PictureMode mode) {
    const PresentedFrame blank{TextScreen{}, CursorState{1, 1, true}, false};
    return least(TerminalCells{}, blank, false, first, mode);
}

} // namespace barnvent
