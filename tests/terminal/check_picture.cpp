#include "tests/terminal/check_picture.h"

#include <string_view>

namespace barnvent {

void drawCheckPicture(GraphicsScreen& screen) {
    screen.line(0, 0, 639, 0, 1);
    screen.line(639, 0, 639, 199, 1);
    screen.line(639, 199, 0, 199, 1);
    screen.line(0, 199, 0, 0, 1);
    screen.line(100, 20, 600, 180, 1);
    screen.bitmap().set(321, 101, 1);
    int col = 2;
    for (char c : std::string_view("CHECK")) screen.drawTextCell(col++, 2, static_cast<std::uint8_t>(c));
}

} // namespace barnvent
