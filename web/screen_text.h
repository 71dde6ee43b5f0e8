#pragma once

#include "console/text_screen.h"
#include "pixels/graphics_screen.h"

#include <string>

namespace barnvent {

// The screen's words as text for the page, where a screen reader reads them and a copy takes
// them: 25 UTF-8 lines, each ended by a line feed and without the blanks at its end. A text
// screen gives its characters; the graph gives what the terminal's character graph shows as text
// (the words and numbers the program wrote into the bitmap) and a blank for each cell of dots,
// which read as noise.
std::string screenText(const TextScreen& screen);
std::string screenText(const GraphicsScreen& screen);

} // namespace barnvent
