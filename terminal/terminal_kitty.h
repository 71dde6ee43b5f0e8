#pragma once

#include "pixels/graphics_screen.h"
#include "terminal/terminal_answers.h"
#include "terminal/terminal_picture_layout.h"

#include <string>
#include <string_view>

namespace barnvent {

// How hard libdeflate works at the kitty picture's PNG (1 quickest to 12 smallest). A picture is
// packed and sent only when the graph changes, so what the person waits for is the packing and the
// sending together. libdeflate's default, 6, packs these mostly empty pictures about a tenth
// larger than the smallest any level reaches; the higher levels save a few hundred bytes for many
// times the time, which pays only on links far slower than terminals are used over, and the lower
// ones save little time for more bytes (bench/png_levels measures each level).
constexpr int kittyPngLevel = 6;

// The layout of the kitty picture on cells of the given size: the 640x200 screen itself, which
// the terminal scales to the cells, except where the cells are known to be smaller than 8x8
// pixels: there the picture is made at the cells' own size, so its characters stay legible.
PictureLayout kittyPictureLayout(CellPixels cell);

// The kitty graphics commands that show the screen, laid out as `layout` says, over the 80x25
// cells from the cursor: a PNG, in base64 chunks of at most 4096 bytes, as image 1 placement 1,
// so that each new picture replaces the last. The cursor does not move and the terminal sends
// no answer.
std::string kittyShowPicture(const GraphicsScreen& screen, const PictureLayout& layout);

// The commands that transmit a PNG, given in base64, and show it as kittyShowPicture does: chunks
// of at most 4096 bytes, each marked `m=1` but the last, which is marked `m=0`.
std::string kittyTransmitPng(std::string_view base64Png);

// Shows again, as kittyShowPicture does, the picture last sent, which the terminal keeps: a few
// bytes instead of the whole picture.
std::string kittyPlacePicture();

// Takes the picture off the screen but leaves its data with the terminal, to be placed again.
std::string_view kittyHidePicture();

// Removes the picture and frees its data.
std::string_view kittyDeletePicture();

// Base64 with padding.
std::string base64(std::string_view bytes);

} // namespace barnvent
