#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace barnvent {

// A model of a terminal window of any size, for tests that replay what the program wrote: it
// prints UTF-8 text with a pending wrap at the right edge, places and moves the cursor, sets
// colours (16, 256 and direct colours, bold, reverse), saves and restores the cursor with its
// colours (as foot and xterm do), switches to the line-drawing set (ESC ( 0, SO/SI), erases the
// screen and rows in the current background where it has background colour erase, scrolls its
// scroll region, and skips the strings (pictures, terminal answers) it does not show.
class ScreenModel {
public:
    ScreenModel(int columns, int rows, bool backgroundColourErase);

    // A colour: -1 the terminal's own, 0-255 a palette entry, 0x1000000 + RGB a direct colour.
    static constexpr int defaultColour = -1;
    struct Cell {
        char32_t ch = U' ';
        int fg = defaultColour;
        int bg = defaultColour;
        bool lineDrawing = false; // written in the line-drawing set
    };

    void feed(std::string_view bytes);

    const Cell& at(int col, int row) const; // from 1
    std::string rowText(int row) const;     // the characters of the row as UTF-8
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool coloured() const { return fg_ != defaultColour || bg_ != defaultColour || bold_ || reverse_; }
    bool alternateScreen() const { return alternate_; }
    // Control sequences the model does not know that would change cells, for the test to fail on.
    const std::vector<std::string>& unknown() const { return unknown_; }

private:
    void print(char32_t ch);
    void control(std::string_view parameters, char final);
    void colours(const std::vector<int>& numbers);
    void eraseCells(int fromCol, int toCol, int row);
    void lineFeed();
    void scrollUp();
    Cell blank() const;
    Cell& cell(int col, int row);

    int columns_;
    int rows_;
    bool bce_;
    std::vector<Cell> cells_;
    int col_ = 1;
    int row_ = 1;
    bool pendingWrap_ = false;
    int fg_ = defaultColour;
    int bg_ = defaultColour;
    bool bold_ = false;
    bool reverse_ = false;
    bool g0LineDrawing_ = false;
    bool g1LineDrawing_ = true;
    bool shifted_ = false;
    int top_ = 1;
    int bottom_;
    bool alternate_ = false;
    struct Saved {
        int col = 1;
        int row = 1;
        int fg = defaultColour;
        int bg = defaultColour;
        bool bold = false;
        bool reverse = false;
    } saved_;
    char32_t last_ = U' ';
    std::string pending_; // bytes of a sequence or a character cut off at the end of a feed
    std::vector<std::string> unknown_;
};

} // namespace barnvent
