#include "terminal/terminal_display.h"

#include "console/text_screen.h"
#include "terminal/terminal_kitty.h"
#include "terminal/terminal_query.h"
#include "terminal/terminal_sixel.h"

#include <algorithm>
#include <cstdio>
#include <curses.h>
#include <string>
#include <vector>

namespace barnvent {

namespace {

// The notice broken into lines of at most `width` characters at the blanks.
std::vector<std::string> wrapWords(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
        if (!line.empty() && needed > static_cast<std::size_t>(width)) {
            lines.push_back(line);
            line.clear();
        }
        line += line.empty() ? word : " " + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

std::string terminalTooSmallNotice(int columns, int rows) {
    return "barnvent needs a terminal of at least 80x25 characters; this one is " + std::to_string(columns) +
           "x" + std::to_string(rows) + ".";
}

TerminalDisplay::TerminalDisplay(int terminalFd, PictureMode shownAs, CellPixels cellPixels,
                                 bool sixelShowsCellsThrough)
    : outputFd(terminalFd), mode(shownAs), cell(cellPixels), sixelOverCells(sixelShowsCellsThrough) {}

void TerminalDisplay::startText(ColourDepth depth, bool backgroundColourErase,
                                const TerminalCharset& charset) {
    textWriter.emplace(depth, backgroundColourErase, charset);
}

void TerminalDisplay::want(const TextScreen& screen, CursorState cursor) {
    wanted = cellsForText(screen);
    wantedGraphics.reset();
    wantedCursor = cursor;
    anyFrame = true;
}

void TerminalDisplay::want(const GraphicsScreen& screen, CursorState cursor) {
    wantedGraphics = screen;
    wantedCursor = cursor;
    anyFrame = true;
}

void TerminalDisplay::show(bool full) {
    if (!anyFrame || tooSmall) return;
    if (wantedGraphics) wanted = cellsForGraphics(*wantedGraphics);
    if (pictureShown && (full || !wantsPixels())) {
        removePicture();
        full = true;
    }
    if (!drawnValid) full = true;
    // Whatever ncurses still holds goes first; the cells follow as the text writer's update.
    std::fflush(stdout);
    writeToTerminal(outputFd, textWriter->update(wanted, wantedCursor, full));
    drawnValid = true;
    if (wantsPixels() && !pictureUpToDate()) sendPicture();
}

bool TerminalDisplay::pictureUpToDate() const {
    return pictureShown && wantedGraphics->bitmap() == pictureDrawn && pictureRows() == pictureRowsDrawn;
}

bool TerminalDisplay::terminalKeepsWantedPicture() {
    pictureLayout(); // a new layout forgets the picture kept
    return mode == PictureMode::kitty && pictureKept && wantedGraphics->bitmap() == pictureDrawn;
}

int TerminalDisplay::pictureRows() const {
    // A Sixel picture that reaches the terminal's last row scrolls the screen as the cursor moves
    // on below it, or is cut short, by terminal: on a terminal of just 25 rows it covers the
    // first 24, and the last row is shown in characters.
    return mode == PictureMode::sixel && LINES <= textRows ? textRows - 1 : textRows;
}

TerminalCells TerminalDisplay::cellsForGraphics(const GraphicsScreen& graphics) const {
    return cellsForPicture(graphics, mode, pictureRows());
}

const PictureLayout& TerminalDisplay::pictureLayout() {
    const int rows = pictureRows();
    if (!layout || layoutCell != cell || layoutRows != rows) {
        layout = mode == PictureMode::kitty ? kittyPictureLayout(cell) : sixelPictureLayout(cell, rows);
        layoutCell = cell;
        layoutRows = rows;
        encodedScreen.reset();
        pictureKept = false;
    }
    return *layout;
}

const std::string& TerminalDisplay::encodedPicture(SixelPixels pixels) {
    const PictureLayout& shape = pictureLayout();
    if (!encodedScreen || !(*encodedScreen == *wantedGraphics) ||
        (mode == PictureMode::sixel && encodedPixels != pixels)) {
        encoded = mode == PictureMode::kitty ? kittyShowPicture(*wantedGraphics, shape)
                                             : encodeSixel(*wantedGraphics, shape, pixels);
        encodedScreen = wantedGraphics;
        encodedPixels = pixels;
    }
    return encoded;
}

void TerminalDisplay::sendPicture() {
    // The picture goes where ncurses has finished, from the top-left cell, with the cursor saved
    // and put back, so that ncurses' idea of the screen stays right. The colours are reset
    // before the cursor is saved: some terminals bring the saved colours back on leaving the
    // alternate screen, into the shell.
    std::string bytes = "\x1b[0m\x1b"
                        "7\x1b[1;1H";
    if (mode == PictureMode::kitty) {
        // A graph shown again unchanged (after the change menu) is only placed again.
        bytes += terminalKeepsWantedPicture() ? kittyPlacePicture() : encodedPicture(SixelPixels::litOnly);
        pictureKept = true;
    } else {
        // The cursor stays at the right of the picture where the terminal can do that, rather
        // than moving on below it.
        bytes += "\x1b[?8452h";
        // Where the terminal shows the cells through, only the lit pixels go over the cells
        // under the picture, which are blank in black; over a picture still shown, every pixel,
        // so that none of it stays.
        bytes += encodedPicture(sixelOverCells && !pictureShown ? SixelPixels::litOnly : SixelPixels::every);
        bytes += "\x1b[?8452l";
    }
    bytes += "\x1b"
             "8";
    std::fflush(stdout);
    writeToTerminal(outputFd, bytes);
    textWriter->forgetColours();
    pictureShown = true;
    pictureDrawn = wantedGraphics->bitmap();
    pictureRowsDrawn = pictureRows();
}

void TerminalDisplay::removePicture() {
    if (!pictureShown) return;
    pictureShown = false;
    if (mode == PictureMode::kitty) {
        writeToTerminal(outputFd, kittyHidePicture());
        return;
    }
    // Sixel pixels go only where characters are written over them.
    std::string bytes = "\x1b[0m\x1b"
                        "7";
    const int rows = std::min(textRows, LINES);
    const std::string blanks(static_cast<std::size_t>(std::min(textColumns, COLS)), ' ');
    for (int row = 1; row <= rows; ++row) bytes += "\x1b[" + std::to_string(row) + ";1H" + blanks;
    bytes += "\x1b"
             "8";
    std::fflush(stdout);
    writeToTerminal(outputFd, bytes);
    if (textWriter) textWriter->forget();
}

void TerminalDisplay::forgetShown() {
    pictureShown = false;
    if (textWriter) textWriter->forget();
}

void TerminalDisplay::handleResize(bool signalled) {
    const WindowSize size = windowSize(outputFd);
    if (size.columns <= 0 || size.rows <= 0) return;
    const bool changed = size.rows != LINES || size.columns != COLS;
    if (!changed && !signalled) return;
    if (changed) resizeterm(size.rows, size.columns);
    // A changed font size changes the cells' pixels; the kernel knows them on some terminals.
    const CellPixels fromKernel =
        cellPixelsFrom({}, size.columns, size.rows, size.pixelWidth, size.pixelHeight);
    if (fromKernel.known()) cell = fromKernel;
    repaint();
}

void TerminalDisplay::repaint() {
    tooSmall = LINES < textRows || COLS < textColumns;
    if (textWriter) textWriter->setWindowSize(COLS, LINES);
    drawnValid = false;
    pictureKept = false;
    // ncurses settles its own idea of the screen first (a resize touches it), so that it never
    // repaints over the cells written after it.
    werase(stdscr);
    wnoutrefresh(stdscr);
    doupdate();
    if (tooSmall) {
        removePicture();
        showNotice();
        return;
    }
    if (anyFrame) show(true);
}

void TerminalDisplay::showNotice() {
    werase(stdscr);
    const std::vector<std::string> lines = wrapWords(terminalTooSmallNotice(COLS, LINES), std::max(COLS, 1));
    for (std::size_t i = 0; i < lines.size() && static_cast<int>(i) < LINES; ++i) {
        mvwaddnstr(stdscr, static_cast<int>(i), 0, lines[i].c_str(), COLS);
    }
    curs_set(0);
    clearok(curscr, TRUE);
    wnoutrefresh(stdscr);
    doupdate();
    if (textWriter) textWriter->forget();
}

} // namespace barnvent
