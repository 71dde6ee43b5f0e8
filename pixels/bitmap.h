#pragma once

#include <array>
#include <cstdint>

namespace barnvent {

constexpr int bitmapWidth = 640;
constexpr int bitmapHeight = 200;

// The 640x200 two-colour graphics screen: 0 dark, 1 lit. A plain value.
class Bitmap {
public:
    bool lit(int x, int y) const;                // false outside the screen
    void set(int x, int y, std::uint8_t colour); // ignored outside the screen
    void clear();
    // Moves everything up by `rows` pixel rows; the rows that come in at the bottom are dark.
    void scrollUp(int rows);

    bool operator==(const Bitmap&) const = default;

private:
    std::array<std::uint8_t, bitmapWidth * bitmapHeight> pixels_{};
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
