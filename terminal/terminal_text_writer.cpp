#include "terminal/terminal_text_writer.h"

#include "terminal/terminal_line_art.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace barnvent {

namespace {

constexpr char32_t blank = U' ';

std::string colourParameters(int number, bool background, ColourDepth depth) {
    switch (depth) {
    case ColourDepth::direct:
        return std::string(background ? "48;2;" : "38;2;") + std::to_string((number >> 16) & 0xFF) + ';' +
               std::to_string((number >> 8) & 0xFF) + ';' + std::to_string(number & 0xFF);
    case ColourDepth::palette256:
        return std::string(background ? "48;5;" : "38;5;") + std::to_string(number);
    case ColourDepth::sixteen:
        if (number >= 8) return std::to_string((background ? 100 : 90) + number - 8);
        return std::to_string((background ? 40 : 30) + number);
    case ColourDepth::eight:
        return std::to_string((background ? 40 : 30) + (number & 7));
    case ColourDepth::none:
        break;
    }
    return {};
}

void appendParameter(std::string& list, const std::string& parameter) {
    if (parameter.empty()) return;
    if (!list.empty()) list += ';';
    list += parameter;
}

} // namespace

TerminalTextWriter::TerminalTextWriter(ColourDepth depth, bool backgroundColourErase, TerminalCharset charset)
    : depth_(depth), backgroundColourErase_(backgroundColourErase), charset_(std::move(charset)) {
    for (int colour = 0; colour < 16; ++colour)
        textColours_[static_cast<std::size_t>(colour)] = terminalColour(colour, depth);
    for (int colour = 0; colour < 8; ++colour) {
        backgroundColours_[static_cast<std::size_t>(colour)] = terminalColour(colour, depth);
    }
}

void TerminalTextWriter::setWindowSize(int columns, int rows) {
    windowColumns_ = columns;
    windowRows_ = rows;
}

void TerminalTextWriter::forget() {
    shownKnown_ = false;
    styleKnown_ = false;
    cursorCol_ = 0;
    cursorRow_ = 0;
    cursorVisible_ = -1;
}

TerminalTextWriter::Style TerminalTextWriter::styleFor(const TerminalCell& cell) const {
    const TerminalColour fg = textColours_[cell.fg & 15U];
    Style style;
    style.bold = fg.bold;
    if (depth_ == ColourDepth::none) {
        style.reverse = cell.bg != 0;
        style.fg = 0;
        style.bg = 0;
    } else {
        style.fg = fg.number;
        style.bg = backgroundColours_[cell.bg & 7U].number;
    }
    return style;
}

void TerminalTextWriter::setStyle(std::string& out, const Style& style) {
    if (styleKnown_ && style == current_) return;
    std::string parameters;
    const bool reset = !styleKnown_ || (current_.bold && !style.bold) || (current_.reverse && !style.reverse);
    if (reset) parameters = "0";
    if (style.bold && (reset || !current_.bold)) appendParameter(parameters, "1");
    if (style.reverse && (reset || !current_.reverse)) appendParameter(parameters, "7");
    if (depth_ != ColourDepth::none) {
        if (reset || style.fg != current_.fg)
            appendParameter(parameters, colourParameters(style.fg, false, depth_));
        if (reset || style.bg != current_.bg)
            appendParameter(parameters, colourParameters(style.bg, true, depth_));
    }
    out += "\x1b[" + parameters + 'm';
    current_ = style;
    styleKnown_ = true;
}

void TerminalTextWriter::moveTo(std::string& out, int col, int row) {
    if (cursorRow_ == row && cursorCol_ == col) return;
    if (cursorRow_ == row && cursorCol_ > 0 && col > cursorCol_) {
        const int step = col - cursorCol_;
        out += step == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(step) + 'C';
    } else if (col == 1 && row == 1) {
        out += "\x1b[H";
    } else {
        out += "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
    }
    cursorCol_ = col;
    cursorRow_ = row;
}

bool TerminalTextWriter::changed(const TerminalCell& shown, const TerminalCell& wanted) const {
    if (shown.ch != wanted.ch || shown.bg != wanted.bg) return true;
    // A blank shows no text colour.
    return wanted.ch != blank && shown.fg != wanted.fg;
}

TerminalTextWriter::Style TerminalTextWriter::blankStyle(const TerminalCell& cell) const {
    Style style = styleFor(cell);
    if (styleKnown_) {
        // Any text colour will do for a blank: keep the current one.
        style.fg = current_.fg;
        style.bold = current_.bold;
    }
    return style;
}

void TerminalTextWriter::bridgeGap(std::string& out, int col, int row) {
    // A short run of unchanged cells is cheaper written again than stepped over, when the
    // current colours are theirs.
    if (!styleKnown_ || cursorRow_ != row || cursorCol_ <= 0 || col <= cursorCol_) return;
    std::string gap;
    bool lineDrawing = lineDrawing_;
    for (int c = cursorCol_; c < col; ++c) {
        const TerminalCell& shown = shown_.at(c, row);
        const Style style = shown.ch == blank ? blankStyle(shown) : styleFor(shown);
        if (!(style == current_) || shown.ch == 0) return;
        charset_.append(gap, shown.ch, lineDrawing);
    }
    const std::size_t stepBytes = col - cursorCol_ == 1 ? 3 : 3 + std::to_string(col - cursorCol_).size();
    if (gap.size() > stepBytes) return;
    out += gap;
    lineDrawing_ = lineDrawing;
    cursorCol_ = col;
}

void TerminalTextWriter::put(std::string& out, int col, int row, const TerminalCell& cell) {
    bridgeGap(out, col, row);
    moveTo(out, col, row);
    TerminalCell written = cell;
    if (cell.ch == blank) {
        if (styleKnown_) written.fg = static_cast<std::uint8_t>(currentFgPc_);
        setStyle(out, blankStyle(cell));
    } else {
        setStyle(out, styleFor(cell));
    }
    currentFgPc_ = written.fg;
    charset_.append(out, cell.ch, lineDrawing_);
    shown_.at(col, row) = written;
    // Past the last column the terminal's cursor waits to wrap: its place is then unknown.
    cursorCol_ = col < textColumns ? col + 1 : 0;
    if (cursorCol_ == 0) cursorRow_ = 0;
}

int TerminalTextWriter::changedCells(const TerminalCells& wanted) const {
    int count = 0;
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col)
            count += changed(shown_.at(col, row), wanted.at(col, row)) ? 1 : 0;
    }
    return count;
}

void TerminalTextWriter::clearInBackground(std::string& out, const TerminalCells& wanted) {
    // In the background most of the new screen has.
    std::array<int, 8> backgrounds{};
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col) ++backgrounds[wanted.at(col, row).bg & 7U];
    }
    const auto mostCommon = static_cast<std::uint8_t>(
        std::max_element(backgrounds.begin(), backgrounds.end()) - backgrounds.begin());
    const TerminalCell background{blank, 7, mostCommon};
    if (!styleKnown_) currentFgPc_ = background.fg;
    setStyle(out, blankStyle(background));
    // Erased from the top left to the end rather than cleared (2 J): as much, one byte less,
    // and kitty keeps the picture it was sent, to be shown again.
    out += "\x1b[H\x1b[J";
    cursorCol_ = 1;
    cursorRow_ = 1;
    fillShown(TerminalCell{blank, static_cast<std::uint8_t>(currentFgPc_), mostCommon});
}

void TerminalTextWriter::clearInTerminalColours(std::string& out) {
    // The cleared cells have the terminal's own colours, not ours.
    out += "\x1b[0m\x1b[H\x1b[J";
    styleKnown_ = false;
    cursorCol_ = 1;
    cursorRow_ = 1;
    fillShown(TerminalCell{0, 0, 0});
}

void TerminalTextWriter::fillShown(const TerminalCell& cell) {
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col) shown_.at(col, row) = cell;
    }
    shownKnown_ = true;
}

bool TerminalTextWriter::eraseRestOfRow(std::string& out, const TerminalCells& wanted, int col, int row) {
    const TerminalCell& cell = wanted.at(col, row);
    if (!rowEraseInColour() || cell.ch != blank || col >= textColumns - 2) return false;
    for (int c = col + 1; c <= textColumns; ++c) {
        if (wanted.at(c, row).ch != blank || wanted.at(c, row).bg != cell.bg) return false;
    }
    moveTo(out, col, row);
    if (!styleKnown_) currentFgPc_ = cell.fg;
    setStyle(out, blankStyle(cell));
    out += "\x1b[K";
    for (int c = col; c <= textColumns; ++c)
        shown_.at(c, row) = TerminalCell{blank, static_cast<std::uint8_t>(currentFgPc_), cell.bg};
    return true;
}

void TerminalTextWriter::writeRow(std::string& out, const TerminalCells& wanted, int row) {
    for (int col = 1; col <= textColumns; ++col) {
        const TerminalCell& cell = wanted.at(col, row);
        if (!changed(shown_.at(col, row), cell)) continue;
        // The rest of the row all blanks of this background: erased in one go.
        if (eraseRestOfRow(out, wanted, col, row)) return;
        put(out, col, row, cell);
    }
}

void TerminalTextWriter::placeCursor(std::string& out, CursorState cursor) {
    if (cursor.visible) {
        moveTo(out, std::clamp(cursor.col, 1, textColumns), std::clamp(cursor.row, 1, textRows));
        if (cursorVisible_ != 1) out += "\x1b[?25h";
        cursorVisible_ = 1;
    } else if (cursorVisible_ != 0) {
        out += "\x1b[?25l";
        cursorVisible_ = 0;
    }
}

std::string TerminalTextWriter::update(const TerminalCells& wanted, CursorState cursor, bool full) {
    // A terminal sent 7-bit bytes has no braille: the graph's dots go as lines and ASCII.
    return charset_.isUtf8() ? writeUpdate(wanted, cursor, full)
                             : writeUpdate(withLineArt(wanted), cursor, full);
}

std::string TerminalTextWriter::writeUpdate(const TerminalCells& wanted, CursorState cursor, bool full) {
    std::string out;
    const bool clearFirst =
        full || !shownKnown_ || (clearInColour() && changedCells(wanted) > textColumns * textRows / 2);
    // Most of the screen changing (a new screen): clear it first.
    if (clearFirst && clearInColour()) {
        clearInBackground(out, wanted);
    } else if (clearFirst) {
        clearInTerminalColours(out);
    }
    for (int row = 1; row <= textRows; ++row) writeRow(out, wanted, row);
    // Nothing else that writes to the terminal expects the line-drawing set.
    charset_.finish(out, lineDrawing_);
    placeCursor(out, cursor);
    return out;
}

} // namespace barnvent
