#include "terminal/terminal_kitty.h"

#include "device/png_writer.h"
#include "pixels/bitmap.h"
#include "pixels/graphics_screen.h"

#include <cstddef>
#include <cstdint>

namespace barnvent {

namespace {

constexpr std::size_t chunkSize = 4096; // a multiple of 4, so each chunk is whole base64
constexpr char noFilter = 0;

// The picture goes as a 1-bit greyscale PNG: each row a filter byte 0 (none; the pixels are
// already as small as they get) and the packed pixels, the leftmost in the top bit.
std::string pictureScanlines(const GraphicsScreen& screen, const PictureLayout& layout) {
    const PackedScreen packed(screen, layout.drawsSmallFont());
    const auto rowBytes = static_cast<std::size_t>(layout.rowBytes());
    std::string scanlines(static_cast<std::size_t>(layout.height()) * (rowBytes + 1), '\0');
    for (int y = 0; y < layout.height(); ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * (rowBytes + 1);
        scanlines[start] = noFilter;
        layout.packRow(packed, y, reinterpret_cast<std::uint8_t*>(&scanlines[start + 1]));
    }
    return scanlines;
}

// Where the picture goes: over the 80x25 cells from the cursor, which does not move, without an
// answer from the terminal.
std::string placement() {
    return "i=1,p=1,c=" + std::to_string(textColumns) + ",r=" + std::to_string(textRows) + ",C=1,q=2";
}

} // namespace

std::string base64(std::string_view bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out((bytes.size() + 2) / 3 * 4, '=');
    const auto byte = [&](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(bytes[i])}; };
    std::size_t in = 0;
    std::size_t at = 0;
    for (; in + 3 <= bytes.size(); in += 3, at += 4) {
        const std::uint32_t group = (byte(in) << 16U) | (byte(in + 1) << 8U) | byte(in + 2);
        out[at] = digits[(group >> 18U) & 63U];
        out[at + 1] = digits[(group >> 12U) & 63U];
        out[at + 2] = digits[(group >> 6U) & 63U];
        out[at + 3] = digits[group & 63U];
    }
    // The last one or two bytes, and the padding already in place.
    const std::size_t left = bytes.size() - in;
    if (left > 0) {
        const std::uint32_t group = (byte(in) << 16U) | (left > 1 ? byte(in + 1) << 8U : 0U);
        out[at] = digits[(group >> 18U) & 63U];
        out[at + 1] = digits[(group >> 12U) & 63U];
        if (left > 1) out[at + 2] = digits[(group >> 6U) & 63U];
    }
    return out;
}

std::string kittyTransmitPng(std::string_view base64Png) {
    std::string out;
    for (std::size_t pos = 0; pos < base64Png.size(); pos += chunkSize) {
        const bool last = pos + chunkSize >= base64Png.size();
        out += "\x1b_G";
        if (pos == 0) {
            out += "a=T,f=100," + placement() + ',';
        } else {
            out += "q=2,";
        }
        out += last ? "m=0;" : "m=1;";
        out += base64Png.substr(pos, chunkSize);
        out += "\x1b\\";
    }
    return out;
}

PictureLayout kittyPictureLayout(CellPixels cell) {
    if (!cell.known() || (cell.width >= cellSize && cell.height >= cellSize)) {
        return PictureLayout({cellSize, cellSize}, textRows, bitmapHeight);
    }
    return PictureLayout(cell, textRows, textRows * cell.height);
}

std::string kittyShowPicture(const GraphicsScreen& screen, const PictureLayout& layout) {
    return kittyTransmitPng(base64(
        encodeMonoPng(layout.width(), layout.height(), pictureScanlines(screen, layout), kittyPngLevel)));
}

std::string kittyPlacePicture() {
    return "\x1b_Ga=p," + placement() + ";\x1b\\";
}

std::string_view kittyHidePicture() {
    // A lower-case d=i deletes the placements only; the image data stays.
    return "\x1b_Ga=d,d=i,i=1,q=2;\x1b\\";
}

std::string_view kittyDeletePicture() {
    return "\x1b_Ga=d,d=I,i=1,q=2;\x1b\\";
}

} // namespace barnvent
