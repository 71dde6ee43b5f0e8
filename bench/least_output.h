#pragma once

#include "device/scripted_device.h"
#include "terminal/terminal_picture_mode.h"

#include <cstddef>

namespace barnvent {

// The fewest bytes a terminal needs to go from one screen of the program to the next, as a
// yardstick for what the terminal device sends:
// - for the cells shown as characters, each changed cell's character in UTF-8, one cursor move
//   (CSI row;col H, or the shorter CSI n C or CR LF) for each run of changed cells, a run of
//   blanks erased (CSI n X, CSI K) where that is shorter than writing it, one colour change in the
//   256-colour palette of xterm-256color (CSI 38;5;f m, 48;5;b m, or both in one) wherever the
//   colours change along the writing (for a blank only its background counts), and a cursor move
//   and a visibility change at the end where the cursor needs them; or, where that is shorter, a
//   clear of the whole screen in one background and the cells that then differ;
// - for the graph in pixels, the picture as the device encodes it (Sixel on cells of the size
//   the answering terminals tell, or kitty's PNG), only when the picture changed; cells under
//   the picture need nothing, and cells where a Sixel picture was must be written over.
struct LeastOutput {
    std::size_t cells = 0;
    std::size_t picture = 0;
    std::size_t total() const { return cells + picture; }
};

// How many of the 80x25 cells look different after the change (another character or background,
// or another text colour on a character that is not blank), the graph taken in braille.
std::size_t changedCells(const PresentedFrame& before, const PresentedFrame& after);

// `kept` is the picture a kitty terminal still holds from an earlier graph, if any: a graph shown
// again unchanged needs only to be placed again.
LeastOutput leastOutput(const PresentedFrame& before, const PresentedFrame& after, PictureMode mode,
                        const Bitmap* kept = nullptr);

// The same for the first screen, on a terminal whose screen is blank.
LeastOutput leastFirstOutput(const PresentedFrame& first, PictureMode mode);

// What taking the terminal needs at least before the first screen: the alternate screen, the
// cursor keys in their application mode, and the questions about the terminal.
std::size_t leastStartOutput();

// What giving the terminal back needs at least: normal colours, the cursor shown, the cursor keys
// back in their normal mode, and the normal screen.
std::size_t leastRestoreOutput();

} // namespace barnvent
