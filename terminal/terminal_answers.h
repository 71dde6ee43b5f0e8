#pragma once

#include <string>
#include <string_view>

namespace barnvent {

// The questions asked of the terminal before the program starts, in one write: the kitty
// graphics query, the cell size, the text area size, and last the primary device attributes,
// which every terminal answers, so that its answer marks the end of the answers.
std::string_view terminalQuestions();

// What the terminal told about itself.
struct TerminalAnswers {
    bool attributesSeen = false; // the answer to the device attributes query arrived
    bool sixel = false;          // the device attributes list 4
    bool kittyGraphics = false;  // the kitty graphics query was answered OK
    int cellWidth = 0;           // pixels of one cell, 0 when not told
    int cellHeight = 0;
    int textAreaWidth = 0; // pixels of the whole text area, 0 when not told
    int textAreaHeight = 0;
    std::string typed;      // bytes among the answers that are no answer: keys the user typed meanwhile
    std::string unfinished; // the start of an answer cut off at the end, whose rest comes later

    bool operator==(const TerminalAnswers&) const = default;
};

// Reads the answers from the bytes that came back. Unknown answers are skipped; a sequence cut
// off at the end is kept apart as unfinished.
TerminalAnswers parseTerminalAnswers(std::string_view bytes);

// The pixel size of one cell: as told, else the text area divided among the columns and rows,
// else the window's pixel size from the kernel (0 when it does not know). Sizes outside what a
// real font can have count as unknown (0 x 0).
struct CellPixels {
    int width = 0;
    int height = 0;
    bool known() const { return width > 0 && height > 0; }
    bool operator==(const CellPixels&) const = default;
};
CellPixels cellPixelsFrom(const TerminalAnswers& answers, int columns, int rows, int windowPixelWidth,
                          int windowPixelHeight);

} // namespace barnvent
