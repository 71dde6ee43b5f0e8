#pragma once

#include "pixels/bitmap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace barnvent {

constexpr int textColumns = 80;
constexpr int textRows = 25;
constexpr int cellSize = 8; // pixels per text cell, both ways

// The graphics screen as the program draws it: the bitmap, the clip window for lines, and which
// text character was last written into each 8x8 cell (0 where none was), so that a device that
// cannot show pixels can still show the text.
class GraphicsScreen {
public:
    // Switches to the graphics screen: all pixels dark, no text, the clip window the whole screen.
    void open();
    // Leaves the graphics screen; the bitmap keeps its last picture.
    void close();
    bool shown() const { return shown_; }

    void setClipWindow(const ClipWindow& window) { clip_ = window; }
    const ClipWindow& clipWindow() const { return clip_; }
    void line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, std::uint8_t colour);
    // Which drawn line the lines from now on belong to: 0 (after open) for the frame, the grid and
    // anything else, 1 to 8 for lines a device without pixels may want to tell apart.
    void setPen(std::uint8_t pen) { pen_ = pen; }
    // The pens 1 to 8 (bit pen - 1) of the lines whose pixels are still lit in the cell at (col,
    // row); 0 where none is, or where text was written over them.
    std::uint8_t linePensAt(int col, int row) const;

    // Draws a character lit on black over the whole cell at column col, row row (both from 1).
    void drawTextCell(int col, int row, std::uint8_t cp437);
    // Draws the characters of `text` as drawTextCell does, from column col on along row row.
    void drawTextRow(int col, int row, std::string_view text);
    // Moves the picture up by one text row, the new bottom row dark.
    void scrollTextRows();

    const Bitmap& bitmap() const { return bitmap_; }
    Bitmap& bitmap() { return bitmap_; }
    // The character last written at (col, row), 0 if none; it still shows only while the cell's
    // pixels are its glyph.
    std::uint8_t textAt(int col, int row) const;
    // True when the cell at (col, row) holds exactly the glyph of the character written there.
    bool cellShowsText(int col, int row) const;
    // True when a character with a visible glyph was written at (col, row) and every pixel of
    // that glyph is still lit: a line drawn across it since only added pixels, so the character
    // still reads. A written blank has no glyph to keep.
    bool cellKeepsGlyph(int col, int row) const;

    bool operator==(const GraphicsScreen&) const = default;

private:
    bool penPixelsIn(int col, int row) const;

    Bitmap bitmap_;
    std::array<std::uint8_t, std::size_t{textColumns} * textRows> text_{};
    // The pixels that lines of pens 1 to 8 lit, and the pens that drew in each cell.
    Bitmap penPixels_;
    std::array<std::uint8_t, std::size_t{textColumns} * textRows> cellPens_{};
    std::uint8_t pen_ = 0;
    ClipWindow clip_;
    bool shown_ = false;
};

} // namespace barnvent
