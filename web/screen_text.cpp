#include "web/screen_text.h"

#include "console/cp437.h"
#include "device/snapshot.h"
#include "pixels/braille.h"

namespace barnvent {

namespace {

constexpr char32_t firstBraille = blankBraille;
constexpr char32_t lastBraille = 0x28FF;

// A row of characters as a line: the blanks at its end dropped, a line feed after it.
void addLine(std::string& text, std::string line) {
    line.erase(line.find_last_not_of(' ') + 1);
    text += line;
    text += '\n';
}

} // namespace

std::string screenText(const TextScreen& screen) {
    std::string text;
    for (int row = 1; row <= TextScreen::rows; ++row) addLine(text, screen.rowText(row));
    return text;
}

std::string screenText(const GraphicsScreen& screen) {
    std::string text;
    for (int row = 1; row <= textRows; ++row) {
        std::string line;
        for (int col = 1; col <= textColumns; ++col) {
            const char32_t ch = graphicsCellCharacter(screen, col, row);
            line += ch >= firstBraille && ch <= lastBraille ? std::string(" ") : utf8(ch);
        }
        addLine(text, std::move(line));
    }
    return text;
}

} // namespace barnvent
