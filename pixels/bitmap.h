#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace barnvent {

constexpr int bitmapWidth = 640;
constexpr int bitmapHeight = 200;

namespace detail {
// The eight pixels, dark 0 or lit 1, that each row byte of an 8x8 block stands for: worked out
// once, so that a block is eight copies of eight bytes.
using PixelRow = std::array<std::uint8_t, 8>;
inline constexpr std::array<PixelRow, 256> pixelRows = [] {
    std::array<PixelRow, 256> rows{};
    for (std::size_t bits = 0; bits < rows.size(); ++bits) {
        for (std::size_t x = 0; x < 8; ++x) rows[bits][x] = static_cast<std::uint8_t>((bits >> (7 - x)) & 1U);
    }
    return rows;
}();
} // namespace detail

// The 640x200 two-colour graphics screen: 0 dark, 1 lit. A plain value.
class Bitmap {
public:
    // Every line and glyph goes through these two, so they are inline.
    bool lit(int x, int y) const { // false outside the screen
        return onScreen(x, y) && pixels_[index(x, y)] != 0;
    }
    void set(int x, int y, std::uint8_t colour) { // ignored outside the screen
        if (onScreen(x, y)) pixels_[index(x, y)] = colour != 0 ? 1 : 0;
    }
    // The 640 pixels of row y (0 to 199), one byte each, for code that reads whole rows.
    const std::uint8_t* row(int y) const { return &pixels_[index(0, y)]; }
    // The pixel (x, y), which the caller knows to lie on the screen, for a walk that steps from
    // pixel to pixel: 1 to the right, bitmapWidth down. Each pixel holds 0 or 1.
    std::uint8_t* pixelOnScreen(int x, int y) { return &pixels_[index(x, y)]; }
    // For a pixel the caller knows to lie on the screen: no check.
    void setOnScreen(int x, int y, std::uint8_t colour) { pixels_[index(x, y)] = colour != 0 ? 1 : 0; }
    // Sets the pixels x1 to x2 (x1 <= x2) of row y, all of which the caller knows to lie on the screen.
    void setRun(int x1, int x2, int y, std::uint8_t colour) {
        std::memset(&pixels_[index(x1, y)], colour != 0 ? 1 : 0, index(x2, y) - index(x1, y) + 1);
    }
    // Sets the 8x8 block whose top-left pixel is (left, top) from eight row bytes, top row first,
    // bit 7 the leftmost pixel: a set bit lights its pixel, a clear one darkens it. The whole block
    // must lie on the screen.
    void setBlock8x8(int left, int top, const std::array<std::uint8_t, 8>& rows) {
        std::uint8_t* at = pixels_.data() + static_cast<std::ptrdiff_t>(top) * bitmapWidth + left;
        for (const std::uint8_t bits : rows) {
            std::memcpy(at, detail::pixelRows[bits].data(), 8);
            at += bitmapWidth;
        }
    }
    void clear();
    // Moves everything up by `rows` pixel rows; the rows that come in at the bottom are dark.
    void scrollUp(int rows);

    bool operator==(const Bitmap&) const = default;

private:
    static bool onScreen(int x, int y) { return x >= 0 && x < bitmapWidth && y >= 0 && y < bitmapHeight; }
    static std::size_t index(int x, int y) {
        return static_cast<std::size_t>(y) * bitmapWidth + static_cast<std::size_t>(x);
    }
    std::array<std::uint8_t, std::size_t{bitmapWidth} * bitmapHeight> pixels_{};
};

// A clip window of the graphics screen: both corners included.
struct ClipWindow {
    int x1 = 0;
    int y1 = 0;
    int x2 = bitmapWidth - 1;
    int y2 = bitmapHeight - 1;
    bool operator==(const ClipWindow&) const = default;
};

} // namespace barnvent
