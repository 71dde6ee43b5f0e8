#include "console/console.h"

#include "console/number_format.h"
#include "console/program_exit.h"
#include "pixels/graphics_screen.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace barnvent {

namespace {
constexpr std::uint8_t bellCharacter = 7;
constexpr std::uint8_t backspaceCharacter = 8;
constexpr std::uint8_t lineFeedCharacter = 10;
constexpr std::uint8_t carriageReturn = 13;

bool isPrintable(std::uint8_t ch) {
    return ch >= ' ' && ch != 127;
}
} // namespace

Console::Console(Device& device, GraphicsScreen& graphics) : device_(device), graphics_(graphics) {}

void Console::setWindow(int x1, int y1, int x2, int y2) {
    if (x1 < 1 || y1 < 1 || x2 > TextScreen::columns || y2 > TextScreen::rows || x1 > x2 || y1 > y2) return;
    left_ = x1;
    top_ = y1;
    right_ = x2;
    bottom_ = y2;
    cursorX_ = 1;
    cursorY_ = 1;
    lastEchoRow_ = noEchoRowLimit;
    // The echo kept for erasing stands in the old window's rows: no entry in the new one types it.
    echoRuns_.clear();
}

void Console::clearCells(int fromCol, int toCol, int row) {
    for (int col = fromCol; col <= toCol; ++col) {
        if (graphics_.shown()) {
            graphics_.drawTextCell(col, row, ' ');
        } else {
            screen_.at(col, row) =
                Cell{' ', static_cast<std::uint8_t>(textColor_), static_cast<std::uint8_t>(background_)};
        }
    }
}

void Console::clearWindow() {
    for (int row = top_; row <= bottom_; ++row) clearCells(left_, right_, row);
    cursorX_ = 1;
    cursorY_ = 1;
}

void Console::clearToEndOfLine() {
    clearCells(left_ + cursorX_ - 1, right_, top_ + cursorY_ - 1);
}

void Console::gotoXY(int x, int y) {
    if (x < 1 || y < 1 || x > right_ - left_ + 1 || y > bottom_ - top_ + 1) return;
    cursorX_ = x;
    cursorY_ = y;
}

void Console::setTextColor(int colour) {
    textColor_ = colour & 0x0F;
}

void Console::setBackground(int colour) {
    background_ = colour & 0x07;
}

void Console::setTextMode80x25() {
    graphics_.close();
    textColor_ = startupTextColor;
    background_ = startupBackground;
    setWindow(1, 1, TextScreen::columns, TextScreen::rows);
    clearWindow();
}

void Console::scrollWindow() {
    ++scrollCount_;
    if (graphics_.shown()) {
        graphics_.scrollTextRows();
        return;
    }
    for (int row = top_; row < bottom_; ++row) {
        for (int col = left_; col <= right_; ++col) screen_.at(col, row) = screen_.at(col, row + 1);
    }
    clearCells(left_, right_, bottom_);
}

void Console::lineFeed() {
    if (cursorY_ < bottom_ - top_ + 1) {
        ++cursorY_;
    } else {
        scrollWindow();
    }
}

void Console::putCharacter(std::uint8_t ch) {
    switch (ch) {
    case bellCharacter:
        bell();
        return;
    case backspaceCharacter:
        if (cursorX_ > 1) --cursorX_;
        return;
    case lineFeedCharacter:
        lineFeed();
        return;
    case carriageReturn:
        cursorX_ = 1;
        return;
    default:
        break;
    }
    // Other control codes never reach the screen.
    if (!isPrintable(ch)) return;
    const int col = left_ + cursorX_ - 1;
    const int row = top_ + cursorY_ - 1;
    if (graphics_.shown()) {
        graphics_.drawTextCell(col, row, ch);
    } else {
        screen_.at(col, row) =
            Cell{ch, static_cast<std::uint8_t>(textColor_), static_cast<std::uint8_t>(background_)};
    }
    if (cursorX_ < right_ - left_ + 1) {
        ++cursorX_;
    } else {
        // Past the right edge the text goes on at the start of the next row.
        cursorX_ = 1;
        lineFeed();
    }
}

void Console::putRow(std::string_view printable) {
    const int col = left_ + cursorX_ - 1;
    const int row = top_ + cursorY_ - 1;
    if (graphics_.shown()) {
        graphics_.drawTextRow(col, row, printable);
    } else {
        for (std::size_t i = 0; i < printable.size(); ++i) {
            screen_.at(col + static_cast<int>(i), row) =
                Cell{static_cast<std::uint8_t>(printable[i]), static_cast<std::uint8_t>(textColor_),
                     static_cast<std::uint8_t>(background_)};
        }
    }
    cursorX_ += static_cast<int>(printable.size());
}

void Console::write(std::string_view text) {
    // Printable characters that end short of the window's last column only move the cursor along
    // their row, so they are written as one row; the others (controls, and a character in the last
    // column, after which the text goes on below) one by one.
    while (!text.empty()) {
        const auto roomBeforeLast = static_cast<std::size_t>(std::max(right_ - left_ + 1 - cursorX_, 0));
        std::size_t run = 0;
        while (run < text.size() && run < roomBeforeLast && isPrintable(static_cast<std::uint8_t>(text[run])))
            ++run;
        if (run == 0) {
            putCharacter(static_cast<std::uint8_t>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        putRow(text.substr(0, run));
        text.remove_prefix(run);
    }
}

void Console::write(char ch) {
    putCharacter(static_cast<std::uint8_t>(ch));
}

void Console::writeLine(std::string_view text) {
    write(text);
    putCharacter(carriageReturn);
    putCharacter(lineFeedCharacter);
}

void Console::writeBlanks(int count) {
    for (int i = 0; i < count; ++i) putCharacter(' ');
}

void Console::writeFixed(double value, int width, int decimals) {
    write(formatFixed(value, width, decimals));
}

void Console::writeFixed(double value, int width, int decimals, int room) {
    const int columnsBeforeLast = right_ - left_ + 1 - cursorX_;
    write(formatFixed(value, width, decimals, std::min(room, columnsBeforeLast)));
}

void Console::writeExponent(double value, int width) {
    write(formatExponent(value, width));
}

void Console::bell() {
    present();
    device_.bell();
}

CursorState Console::cursorState() const {
    // The graphics screen shows no text cursor.
    return CursorState{left_ + cursorX_ - 1, top_ + cursorY_ - 1, !graphics_.shown()};
}

void Console::present() {
    if (graphics_.shown()) {
        device_.present(graphics_, cursorState());
    } else {
        device_.present(screen_, cursorState());
    }
}

Key Console::readKeyEvent() {
    present();
    const Key key = device_.readKey();
    if (key.kind == Key::Kind::breakKey) throw ProgramExit{exitBreak};
    return key;
}

char Console::readKey() {
    const Key key = readKeyEvent();
    if (key.kind == Key::Kind::character) return static_cast<char>(key.ch);
    switch (key.special) {
    case SpecialKey::enter:
        return static_cast<char>(carriageReturn);
    case SpecialKey::backspace:
        return static_cast<char>(backspaceCharacter);
    case SpecialKey::tab:
        return '\t';
    case SpecialKey::escape:
        return 27;
    default:
        return 0;
    }
}

bool Console::keyWaiting() {
    present();
    return device_.keyWaiting();
}

void Console::waitForKey() {
    present();
    device_.waitForKey();
}

bool Console::rowIsFree(int row) const {
    // The graphics screen's rows hold the graph, whatever its cells show.
    if (graphics_.shown()) return false;
    for (int col = left_; col <= right_; ++col) {
        const Cell& cell = screen_.at(col, top_ + row - 1);
        if (cell.ch != ' ' || cell.bg != background_) return false;
    }
    return true;
}

bool Console::echoFits() const {
    if (cursorX_ < right_ - left_ + 1) return true;
    const int nextRow = cursorY_ + 1;
    return nextRow < bottom_ - top_ + 1 && nextRow <= lastEchoRow_ && rowIsFree(nextRow);
}

void Console::recordEcho(long line) {
    if (!echoRuns_.empty()) {
        EchoRun& last = echoRuns_.back();
        if (last.line == line && last.row == cursorY_ && last.scrolls == scrollCount_) {
            last.fromX = std::min(last.fromX, cursorX_);
            last.toX = std::max(last.toX, cursorX_);
            return;
        }
    }
    if (echoRuns_.size() >= echoRunsKept) echoRuns_.erase(echoRuns_.begin());
    echoRuns_.push_back(EchoRun{line, cursorY_, scrollCount_, cursorX_, cursorX_});
}

void Console::forgetEcho(long line) {
    std::erase_if(echoRuns_, [line](const EchoRun& run) { return run.line == line; });
}

void Console::eraseEchoSince(long linesTypedBefore) {
    for (const EchoRun& run : echoRuns_) {
        if (run.line <= linesTypedBefore) continue;
        const int row = run.row - static_cast<int>(scrollCount_ - run.scrolls);
        if (row >= 1) clearCells(left_ + run.fromX - 1, left_ + run.toX - 1, top_ + row - 1);
    }
    std::erase_if(echoRuns_, [linesTypedBefore](const EchoRun& run) { return run.line > linesTypedBefore; });
}

void Console::typeLine() {
    // Where each typed character was echoed, so Backspace can take it off the screen again even
    // when the echo wrapped to the next row.
    struct EchoPosition {
        int x;
        int y;
        long scrolls;
    };
    std::string line;
    std::vector<EchoPosition> echoes;
    const long thisLine = ++linesTyped_;
    for (;;) {
        const Key key = readKeyEvent();
        if (key.kind == Key::Kind::character) {
            if (!isPrintable(key.ch)) continue;
            if (line.size() >= LineInput::maxLineLength || !echoFits()) {
                bell();
                continue;
            }
            echoes.push_back({cursorX_, cursorY_, scrollCount_});
            recordEcho(thisLine);
            line += static_cast<char>(key.ch);
            putCharacter(key.ch);
            continue;
        }
        // A line of blanks holds nothing to read; Enter takes it back as Esc does, and the line is
        // typed again in its place.
        const bool enter = key.special == SpecialKey::enter;
        const bool blankLine = enter && !line.empty() && !LineInput::holdsToken(line);
        if (enter && !blankLine) break;
        const bool eraseOne = key.special == SpecialKey::backspace;
        const bool eraseAll = key.special == SpecialKey::escape || blankLine;
        while ((eraseOne || eraseAll) && !line.empty()) {
            const EchoPosition echo = echoes.back();
            echoes.pop_back();
            line.pop_back();
            const int row = echo.y - static_cast<int>(scrollCount_ - echo.scrolls);
            if (row >= 1) {
                gotoXY(echo.x, row);
                putCharacter(' ');
                gotoXY(echo.x, row);
            }
            if (eraseOne) break;
        }
        if (line.empty()) forgetEcho(thisLine);
    }
    writeLine();
    lineInput_.setLine(std::move(line));
}

RealReading Console::readReal() {
    while (!lineInput_.hasToken()) typeLine();
    const std::string token = lineInput_.takeToken();
    if (const auto value = parseNumberToken(token)) return RealReading{*value, false};
    return RealReading{0, true};
}

} // namespace barnvent
