#include "console/input_routines.h"

#include "console/entry_mark.h"
#include "console/line_input.h"
#include "console/pc_colours.h"

namespace barnvent {

void readNumber(Console& console, double& field) {
    const EntryMark mark = markEntry(console);
    for (;;) {
        const RealReading reading = console.readReal();
        field = reading.value;
        if (!reading.error) return;
        refuseEntry(console, mark);
    }
}

char upperKey(char key) {
    return (key >= 'a' && key <= 'z') ? static_cast<char>(key - 'a' + 'A') : key;
}

void readChoice(Console& console, char& key, std::string_view accepted) {
    for (;;) {
        key = console.readKey();
        const char upper = upperKey(key);
        if (upper != 0 && accepted.find(upper) != std::string_view::npos) return;
    }
}

void drawDoubleFrame(Console& console, int x1, int y1, int x2, int y2) {
    console.gotoXY(x1, y1);
    console.write(boxTopLeft);
    for (int x = x1 + 1; x <= x2 - 1; ++x) console.write(boxHorizontal);
    console.gotoXY(x2, y1);
    console.write(boxTopRight);
    for (int y = y1 + 1; y <= y2 - 1; ++y) {
        console.gotoXY(x1, y);
        console.write(boxVertical);
        console.gotoXY(x2, y);
        console.write(boxVertical);
    }
    console.gotoXY(x1, y2);
    console.write(boxBottomLeft);
    console.gotoXY(x2, y2);
    console.write(boxBottomRight);
    console.gotoXY(x1 + 1, y2);
    for (int x = x1 + 1; x <= x2 - 1; ++x) console.write(boxHorizontal);
    console.gotoXY(x2, y2);
}

void openFramedScreen(Console& console, int bandColour, int bandBottomRow, int textColour) {
    console.setWindow(1, 1, 80, 25);
    console.setBackground(pc::black);
    console.clearWindow();
    console.setWindow(1, 3, 80, bandBottomRow);
    console.setBackground(bandColour);
    console.clearWindow();
    console.setWindow(3, 4, 78, bandBottomRow - 1);
    console.setBackground(pc::black);
    console.clearWindow();
    console.setTextColor(textColour);
}

} // namespace barnvent
