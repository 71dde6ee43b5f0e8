#pragma once

#include "pixels/graphics_screen.h"

namespace barnvent {

// The picture the terminal check program draws on its graphics screen: a frame round the whole
// screen, a diagonal, a lone pixel, and the text "CHECK" at the top left.
void drawCheckPicture(GraphicsScreen& screen);

} // namespace barnvent
