#pragma once

#include "console/text_screen.h"
#include "device/png_writer.h"
#include "pixels/graphics_screen.h"

#include <string>

namespace barnvent {

// The largest number of image pixels per screen pixel the renderers accept.
constexpr int maxSnapshotScale = 16;
// The scale of pictures made without one asked for: 1280x400, each screen pixel a square of four.
constexpr int defaultSnapshotScale = 2;

// The text screen as the PC shows it: each cell 8x8 pixels on the 640x200 grid, the glyph's
// pixels in the cell's text colour and the rest in its background colour, every screen pixel
// a square of scale x scale image pixels. The cursor is not drawn. Throws std::invalid_argument
// for a scale outside 1 to maxSnapshotScale.
RgbImage renderTextScreen(const TextScreen& screen, int scale);

// The graphics screen's 640x200 bitmap, lit pixels white on black, scaled the same way.
RgbImage renderGraphicsScreen(const GraphicsScreen& screen, int scale);
// The same picture as a two-colour image (0 dark, 1 lit), which encodes to a 1-bit PNG.
MonoImage renderGraphicsBitmap(const GraphicsScreen& screen, int scale);

// What one cell of the graphics screen shows as a character: the character written there while
// every pixel of its glyph is still lit (a line across it only adds pixels), otherwise the
// braille pattern of its pixels, or a blank where none is lit.
char32_t graphicsCellCharacter(const GraphicsScreen& screen, int col, int row);

// The 80x25 characters as 25 UTF-8 lines, each ended by a line feed.
std::string textSnapshot(const TextScreen& screen);
// The graphics screen as 25 UTF-8 lines of graphicsCellCharacter, each ended by a line feed.
std::string textSnapshot(const GraphicsScreen& screen);

} // namespace barnvent
