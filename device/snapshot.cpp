#include "device/snapshot.h"

#include "console/cp437.h"
#include "console/pc_colours.h"
#include "pixels/bitmap.h"
#include "pixels/braille.h"
#include "pixels/font8x8.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace barnvent {

namespace {

void checkScale(int scale) {
    if (scale < 1 || scale > maxSnapshotScale) {
        throw std::invalid_argument("snapshot scale must be 1 to " + std::to_string(maxSnapshotScale) +
                                    ", not " + std::to_string(scale));
    }
}

// Paints one screen pixel as a scale x scale square of image pixels.
void paintPixel(RgbImage& image, int x, int y, int scale, std::uint32_t colour) {
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) image.set(x * scale + dx, y * scale + dy, colour);
    }
}

RgbImage blankImage(int scale) {
    RgbImage image;
    image.width = bitmapWidth * scale;
    image.height = bitmapHeight * scale;
    image.rgb.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3, 0);
    return image;
}

// A colour number as the screen holds it, kept inside the palette.
std::uint32_t paletteColour(std::uint8_t colour) {
    return pcPalette[colour & 0x0FU];
}

} // namespace

RgbImage renderTextScreen(const TextScreen& screen, int scale) {
    checkScale(scale);
    RgbImage image = blankImage(scale);
    for (int row = 1; row <= TextScreen::rows; ++row) {
        for (int col = 1; col <= TextScreen::columns; ++col) {
            const Cell& cell = screen.at(col, row);
            const Glyph& glyph = glyphFor(cell.ch);
            const std::uint32_t fg = paletteColour(cell.fg);
            const std::uint32_t bg = paletteColour(cell.bg);
            for (int y = 0; y < cellSize; ++y) {
                const std::uint8_t bits = glyph[static_cast<std::size_t>(y)];
                for (int x = 0; x < cellSize; ++x) {
                    const bool lit = ((bits >> (7 - x)) & 1U) != 0;
                    paintPixel(image, (col - 1) * cellSize + x, (row - 1) * cellSize + y, scale,
                               lit ? fg : bg);
                }
            }
        }
    }
    return image;
}

RgbImage renderGraphicsScreen(const GraphicsScreen& screen, int scale) {
    checkScale(scale);
    RgbImage image = blankImage(scale);
    const Bitmap& bitmap = screen.bitmap();
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            if (bitmap.lit(x, y)) paintPixel(image, x, y, scale, graphicsLit);
        }
    }
    return image;
}

MonoImage renderGraphicsBitmap(const GraphicsScreen& screen, int scale) {
    checkScale(scale);
    MonoImage image;
    image.width = bitmapWidth * scale;
    image.height = bitmapHeight * scale;
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 0);
    const Bitmap& bitmap = screen.bitmap();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (bitmap.lit(x / scale, y / scale)) {
                image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)] = 1;
            }
        }
    }
    return image;
}

char32_t graphicsCellCharacter(const GraphicsScreen& screen, int col, int row) {
    if (screen.cellKeepsGlyph(col, row)) return cp437ToUnicode(screen.textAt(col, row));
    const char32_t dots = brailleForCell(screen, col, row);
    // A cell with no lit pixel is a plain blank: fonts without braille draw the empty pattern as
    // a box.
    return dots == blankBraille ? U' ' : dots;
}

std::string textSnapshot(const TextScreen& screen) {
    std::string out;
    for (int row = 1; row <= TextScreen::rows; ++row) {
        out += screen.rowText(row);
        out += '\n';
    }
    return out;
}

std::string textSnapshot(const GraphicsScreen& screen) {
    std::string out;
    for (int row = 1; row <= textRows; ++row) {
        for (int col = 1; col <= textColumns; ++col) out += utf8(graphicsCellCharacter(screen, col, row));
        out += '\n';
    }
    return out;
}

} // namespace barnvent
