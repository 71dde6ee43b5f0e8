#pragma once

#include "console/device.h"
#include "pixels/bitmap.h"
#include "pixels/graphics_screen.h"
#include "terminal/terminal_answers.h"
#include "terminal/terminal_cells.h"
#include "terminal/terminal_charset.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminal_picture_layout.h"
#include "terminal/terminal_picture_mode.h"
#include "terminal/terminal_sixel.h"
#include "terminal/terminal_text_writer.h"

#include <optional>
#include <string>

namespace barnvent {

// The screen side of the terminal device: what the program presented, and what the terminal
// shows of it (its text cells through the text writer, the graphics screen as a picture or in
// characters), brought up to date in as few bytes as it can. It writes to `outputFd` where ncurses
// has finished, and knows nothing of keys.
class TerminalDisplay {
public:
    // `sixelShowsCellsThrough`: the terminal shows the cells under a Sixel picture where it paints
    // nothing (see sixelShowsCellsThrough).
    TerminalDisplay(int terminalFd, PictureMode shownAs, CellPixels cellPixels,
                    bool sixelShowsCellsThrough = false);

    // Once ncurses has started: how the terminal's text is written.
    void startText(ColourDepth depth, bool backgroundColourErase, const TerminalCharset& charset);

    // What the program wants shown next.
    void want(const TextScreen& screen, CursorState cursor);
    void want(const GraphicsScreen& screen, CursorState cursor);
    // Brings the terminal to what is wanted; `full` repaints every cell.
    void show(bool full);

    // The window may have changed size (`signalled`: the kernel said so).
    void handleResize(bool signalled);
    // Everything again, or the notice while the window is too small.
    void repaint();
    void removePicture();
    // Something else drew on the terminal (the shell, while the program was stopped): nothing it
    // shows is known any more.
    void forgetShown();

    PictureMode pictureMode() const { return mode; }
    // The window is smaller than the screen, and shows the notice instead.
    bool windowTooSmall() const { return tooSmall; }

private:
    bool wantsPixels() const { return wantedGraphics.has_value() && showsPixels(); }
    bool showsPixels() const { return mode == PictureMode::kitty || mode == PictureMode::sixel; }
    int pictureRows() const;
    TerminalCells cellsForGraphics(const GraphicsScreen& graphics) const;
    const PictureLayout& pictureLayout();
    const std::string& encodedPicture(SixelPixels pixels);
    bool pictureUpToDate() const;
    bool terminalKeepsWantedPicture();
    void sendPicture();
    void showNotice();

    int outputFd;
    PictureMode mode;
    CellPixels cell;
    bool sixelOverCells;
    std::optional<TerminalTextWriter> textWriter;

    // What the program last presented.
    bool anyFrame = false;
    TerminalCells wanted;
    std::optional<GraphicsScreen> wantedGraphics; // when the graphics screen is showing
    CursorState wantedCursor;

    // What the terminal shows now (its text cells are the text writer's to know).
    bool drawnValid = false;
    bool pictureShown = false;
    Bitmap pictureDrawn;
    // kitty keeps the last picture it was sent, also while it is not shown, until the program
    // deletes it, the screen is cleared in full (ESC [ 2 J), or the program leaves the alternate
    // screen; after a resize, a stop or the notice it is sent again rather than trusted.
    bool pictureKept = false;
    // How the screen maps onto the picture, for the cell size and rows it was worked out for.
    std::optional<PictureLayout> layout;
    CellPixels layoutCell;
    int layoutRows = 0;
    // The last picture encoded and the screen it shows: a graph drawn again unchanged (after the
    // change menu) is sent again without being encoded again.
    std::optional<GraphicsScreen> encodedScreen;
    SixelPixels encodedPixels = SixelPixels::litOnly;
    std::string encoded;
    int pictureRowsDrawn = 0;
    bool tooSmall = false;
};

// The notice shown while the terminal is too small for the screen.
std::string terminalTooSmallNotice(int columns, int rows);

} // namespace barnvent
