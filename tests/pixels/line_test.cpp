#include "pixels/bitmap.h"
#include "pixels/line.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace barnvent {
namespace {

struct Line {
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
    bool operator==(const Point&) const = default;
};

std::string describe(const Line& line, const ClipWindow& window, int colour) {
    std::ostringstream text;
    text << "line (" << line.x1 << ", " << line.y1 << ")-(" << line.x2 << ", " << line.y2 << ") in window ("
         << window.x1 << ", " << window.y1 << ")-(" << window.x2 << ", " << window.y2 << ") colour "
         << colour;
    return text.str();
}

std::int64_t floorDiv(std::int64_t numerator, std::int64_t denominator) { // denominator > 0
    std::int64_t quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator < 0) --quotient;
    return quotient;
}

// The whole line walked point by point from its first end to its second, with no clipping: one
// point at every coordinate of the axis along which the line runs further (x when both are equal),
// the other coordinate the one nearest to the true line, a halfway position going to the larger.
std::vector<Point> walkUnclipped(const Line& line) {
    const std::int64_t dx = std::int64_t{line.x2} - line.x1;
    const std::int64_t dy = std::int64_t{line.y2} - line.y1;
    const bool flat = std::abs(dx) >= std::abs(dy);
    const std::int64_t a1 = flat ? line.x1 : line.y1;
    const std::int64_t b1 = flat ? line.y1 : line.x1;
    const std::int64_t da = flat ? dx : dy;
    const std::int64_t db = flat ? dy : dx;
    const std::int64_t direction = da >= 0 ? 1 : -1;
    std::vector<Point> points;
    for (std::int64_t step = 0; step <= std::abs(da); ++step) {
        const std::int64_t t = step * direction;
        // b1 + db * t / da, rounded to the nearest with halves upwards.
        const std::int64_t b =
            da == 0 ? b1 : b1 + floorDiv(2 * db * t * direction + std::abs(da), 2 * std::abs(da));
        points.push_back(flat ? Point{a1 + t, b} : Point{b, a1 + t});
    }
    return points;
}

// What the screen must look like after the line is drawn over `background`: every point of the
// unclipped walk that falls inside the window and on the screen takes the colour.
Bitmap referenceDrawing(Bitmap background, const ClipWindow& window, const Line& line, int colour) {
    for (const Point& p : walkUnclipped(line)) {
        const std::int64_t x = window.x1 + p.x;
        const std::int64_t y = window.y1 + p.y;
        const bool inWindow = x >= window.x1 && x <= window.x2 && y >= window.y1 && y <= window.y2;
        const bool onScreen = x >= 0 && x < bitmapWidth && y >= 0 && y < bitmapHeight;
        if (inWindow && onScreen)
            background.set(static_cast<int>(x), static_cast<int>(y), std::uint8_t(colour));
    }
    return background;
}

Bitmap drawn(Bitmap background, const ClipWindow& window, const Line& line, int colour) {
    drawLine(background, window, line.x1, line.y1, line.x2, line.y2, std::uint8_t(colour));
    return background;
}

::testing::AssertionResult sameBitmap(const Bitmap& actual, const Bitmap& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    std::ostringstream text;
    int differences = 0;
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            if (actual.lit(x, y) == expected.lit(x, y)) continue;
            if (++differences <= 8) {
                text << " (" << x << ", " << y << ") is " << (actual.lit(x, y) ? "lit" : "dark") << ";";
            }
        }
    }
    return ::testing::AssertionFailure() << differences << " pixels differ:" << text.str();
}

Bitmap noise(std::uint32_t seed) {
    std::mt19937 random(seed);
    Bitmap bitmap;
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) bitmap.set(x, y, std::uint8_t(random() & 1U));
    }
    return bitmap;
}

const ClipWindow windows[] = {
    {0, 0, 639, 199},     // the whole screen
    {0, 0, 362, 124},     // the graph's window
    {100, 50, 180, 90},   // away from the screen's corner
    {-30, -20, 50, 40},   // reaching off the top-left of the screen
    {600, 170, 700, 260}, // reaching off the bottom-right of the screen
    {10, 10, 10, 10},     // a single pixel
    {50, 40, 40, 30},     // inverted: shows nothing
    {700, 0, 800, 100},   // entirely off the screen
};

TEST(DrawLine, LightsWhatTheUnclippedWalkLightsInsideTheWindow) {
    const Line lines[] = {
        {0, 0, 0, 0},         {5, 5, 5, 5},        {-3, 7, 60, 7},   {60, 7, -3, 7},
        {12, -10, 12, 300},   {12, 300, 12, -10},  {0, 0, 199, 199}, {199, 0, 0, 199},
        {-50, -50, 500, 500}, {0, 0, 4, 1},        {4, 1, 0, 0},     {0, 0, 1, 4},
        {0, 5, -4, 4},        {0, 0, 10, 3},       {3, -2, -7, 5},   {-100, 20, 700, 21},
        {20, -100, 21, 400},  {639, 199, 0, 0},    {0, 199, 639, 0}, {300, -5, -5, 300},
        {-20, -20, -1, -1},   {-20, -20, 0, 0},    {80, 40, 0, 0},   {81, 41, 200, 300},
        {-700, 100, 1300, 0}, {50, -400, 10, 600}, {0, 0, 80, 0},    {0, 40, 80, 40},
    };
    const Bitmap background = noise(1);
    for (const ClipWindow& window : windows) {
        for (const Line& line : lines) {
            for (const int colour : {0, 1}) {
                SCOPED_TRACE(describe(line, window, colour));
                EXPECT_TRUE(sameBitmap(drawn(background, window, line, colour),
                                       referenceDrawing(background, window, line, colour)));
            }
        }
    }
}

TEST(DrawLine, LightsWhatTheUnclippedWalkLightsForRandomLinesAndWindows) {
    std::mt19937 random(20240611);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const Bitmap background = noise(2);
    for (int i = 0; i < 600; ++i) {
        const int left = between(-60, 660);
        const int top = between(-40, 220);
        const ClipWindow window{left, top, left + between(-3, 400), top + between(-3, 150)};
        // Half the lines stay near the window, the others may start and end far off the screen.
        const int reach = i % 2 == 0 ? 60 : 900;
        const Line line{between(-reach, reach + 200), between(-reach, reach + 100),
                        between(-reach, reach + 200), between(-reach, reach + 100)};
        const int colour = between(0, 1);
        SCOPED_TRACE(describe(line, window, colour));
        EXPECT_TRUE(sameBitmap(drawn(background, window, line, colour),
                               referenceDrawing(background, window, line, colour)));
    }
}

// Lines with both ends inside the window take a walk of their own without checks: every slope,
// both directions, single points and lines along the window's edges.
TEST(DrawLine, LightsWhatTheUnclippedWalkLightsForLinesInsideTheWindow) {
    std::mt19937 random(424242);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const Bitmap background = noise(3);
    for (int i = 0; i < 2000; ++i) {
        const int left = between(-20, 600);
        const int top = between(-20, 180);
        const ClipWindow window{left, top, left + between(0, 120), top + between(0, 60)};
        // Coordinates relative to the window, inside its part on the screen.
        const int xLo = std::max(0, -left);
        const int xHi = std::min(window.x2, bitmapWidth - 1) - left;
        const int yLo = std::max(0, -top);
        const int yHi = std::min(window.y2, bitmapHeight - 1) - top;
        if (xLo > xHi || yLo > yHi) continue;
        const int spread = i % 3 == 0 ? 2 : 200; // short lines settle many halfway positions
        const int x1 = between(xLo, xHi);
        const int y1 = between(yLo, yHi);
        const Line line{x1, y1, std::clamp(x1 + between(-spread, spread), xLo, xHi),
                        std::clamp(y1 + between(-spread, spread), yLo, yHi)};
        const int colour = between(0, 1);
        SCOPED_TRACE(describe(line, window, colour));
        ASSERT_TRUE(sameBitmap(drawn(background, window, line, colour),
                               referenceDrawing(background, window, line, colour)));
    }
}

TEST(DrawLine, LightsTheSamePixelsWhicheverEndItStartsFrom) {
    std::mt19937 random(7);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const ClipWindow screen{};
    for (int i = 0; i < 300; ++i) {
        const Line line{between(-100, 740), between(-100, 300), between(-100, 740), between(-100, 300)};
        const Line reversed{line.x2, line.y2, line.x1, line.y1};
        SCOPED_TRACE(describe(line, screen, 1));
        EXPECT_TRUE(sameBitmap(drawn(Bitmap{}, screen, line, 1), drawn(Bitmap{}, screen, reversed, 1)));
    }
}

// A true position exactly halfway between two pixels goes to the larger coordinate.
TEST(DrawLine, SettlesHalfwayPositionsTowardsTheLargerCoordinate) {
    struct Case {
        Line line;
        std::vector<Point> pixels;
    };
    const Case cases[] = {
        {{0, 0, 4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}}, // y 0.5 at x 2 goes down to 1
        {{0, 5, 4, 4}, {{0, 5}, {1, 5}, {2, 5}, {3, 4}, {4, 4}}}, // y 4.5 at x 2 goes down to 5
        {{0, 0, 1, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}}, // x 0.5 at y 2 goes right to 1
        {{5, 0, 4, 4}, {{5, 0}, {5, 1}, {5, 2}, {4, 3}, {4, 4}}}, // x 4.5 at y 2 goes right to 5
    };
    const ClipWindow window{20, 30, 120, 130};
    for (const Case& c : cases) {
        for (const Line& line : {c.line, Line{c.line.x2, c.line.y2, c.line.x1, c.line.y1}}) {
            SCOPED_TRACE(describe(line, window, 1));
            Bitmap expected;
            for (const Point& p : c.pixels) expected.set(int(window.x1 + p.x), int(window.y1 + p.y), 1);
            EXPECT_TRUE(sameBitmap(drawn(Bitmap{}, window, line, 1), expected));
        }
    }
}

TEST(DrawLine, IncludesBothEndPoints) {
    std::mt19937 random(11);
    const auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    const ClipWindow window{100, 50, 400, 180};
    for (int i = 0; i < 200; ++i) {
        const Line line{between(0, 300), between(0, 130), between(0, 300), between(0, 130)};
        SCOPED_TRACE(describe(line, window, 1));
        const Bitmap lit = drawn(Bitmap{}, window, line, 1);
        EXPECT_TRUE(lit.lit(window.x1 + line.x1, window.y1 + line.y1));
        EXPECT_TRUE(lit.lit(window.x1 + line.x2, window.y1 + line.y2));
        const Bitmap darkened = drawn(noise(3), window, line, 0);
        EXPECT_FALSE(darkened.lit(window.x1 + line.x1, window.y1 + line.y1));
        EXPECT_FALSE(darkened.lit(window.x1 + line.x2, window.y1 + line.y2));
    }
}

TEST(DrawLine, ColourZeroDarkensOnlyTheLinesPixels) {
    Bitmap bitmap;
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) bitmap.set(x, y, 1);
    }
    drawLine(bitmap, ClipWindow{}, 10, 10, 20, 10, 0);
    int dark = 0;
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) dark += bitmap.lit(x, y) ? 0 : 1;
    }
    EXPECT_EQ(dark, 11);
    EXPECT_FALSE(bitmap.lit(10, 10));
    EXPECT_FALSE(bitmap.lit(20, 10));
    EXPECT_TRUE(bitmap.lit(9, 10));
    EXPECT_TRUE(bitmap.lit(21, 10));
}

TEST(DrawLine, ShowsOnlyThePartInsideTheGraphWindow) {
    const ClipWindow graphWindow{0, 0, 362, 124};
    const Line line{42, -20, 362, 300};
    const Bitmap background = noise(4);
    EXPECT_TRUE(sameBitmap(drawn(background, graphWindow, line, 1),
                           referenceDrawing(background, graphWindow, line, 1)));

    const Bitmap bitmap = drawn(Bitmap{}, graphWindow, line, 1);
    int lit = 0;
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            if (!bitmap.lit(x, y)) continue;
            ++lit;
            EXPECT_TRUE(x <= 362 && y <= 124) << "(" << x << ", " << y << ") lies outside the graph window";
            EXPECT_EQ(x - y, 62) << "(" << x << ", " << y << ") is off the line";
        }
    }
    EXPECT_EQ(lit, 125); // y 0 to 124, at x 62 to 186
}

// Exact arithmetic for checking lines whose end points lie far apart.
__extension__ using Wide = __int128;

// A line as seen along its major axis a (x when |dx| >= |dy|) and its minor axis b, with a1 <= a2.
struct MajorView {
    bool flat = true;
    Wide a1 = 0, b1 = 0, a2 = 0, b2 = 0;
};

MajorView majorView(const Line& line) {
    const Wide dx = Wide{line.x2} - line.x1;
    const Wide dy = Wide{line.y2} - line.y1;
    const bool flat = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    MajorView view{flat, flat ? line.x1 : line.y1, flat ? line.y1 : line.x1, flat ? line.x2 : line.y2,
                   flat ? line.y2 : line.x2};
    if (view.a1 > view.a2) {
        std::swap(view.a1, view.a2);
        std::swap(view.b1, view.b2);
    }
    return view;
}

struct WindowSpan {
    std::int64_t lo = 0;
    std::int64_t hi = 0;
};

// The window's part on the screen, relative to its top-left corner.
WindowSpan visibleSpan(int from, int to, int size) {
    return {std::max(from, 0) - std::int64_t{from}, std::min(to, size - 1) - std::int64_t{from}};
}

TEST(DrawLine, ClipsLinesWithEndPointsFarOffTheScreen) {
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const Line lines[] = {
        {least, least, most, most},
        {most, most, least, least},
        {5, 180, 1'000'000'000, -1'000'000'000},
        {1'000'000'000, -1'000'000'000, 5, 180},
        {-1'000'000'000, 37, 1'000'000'000, 120},
        {300, least, 320, most},
        {least, most, most, least}, // passes just above the window's corner: nothing shows
        {least, 0, most, 1},        // just below y 0.5 across the whole screen
        {least, least, 123, 77},    // ends inside the screen
        {0, 0, most, 1},
        {most, least, least, most},
    };
    const ClipWindow testWindows[] = {
        {0, 0, 639, 199}, {0, 0, 362, 124}, {100, 50, 180, 90}, {-30, -20, 50, 40}};
    for (const ClipWindow& window : testWindows) {
        const WindowSpan xSpan = visibleSpan(window.x1, window.x2, bitmapWidth);
        const WindowSpan ySpan = visibleSpan(window.y1, window.y2, bitmapHeight);
        for (const Line& line : lines) {
            SCOPED_TRACE(describe(line, window, 1));
            const Bitmap bitmap = drawn(Bitmap{}, window, line, 1);
            const MajorView view = majorView(line);
            const Wide run = view.a2 - view.a1;
            const Wide rise = view.b2 - view.b1;
            const WindowSpan aSpan = view.flat ? xSpan : ySpan;
            const WindowSpan bSpan = view.flat ? ySpan : xSpan;

            // Every lit pixel lies inside the window and within half a pixel of the true line along
            // the minor axis (a halfway position counting on the larger side), one per major coordinate.
            std::set<std::int64_t> majorsLit;
            for (int y = 0; y < bitmapHeight; ++y) {
                for (int x = 0; x < bitmapWidth; ++x) {
                    if (!bitmap.lit(x, y)) continue;
                    const std::int64_t rx = x - std::int64_t{window.x1};
                    const std::int64_t ry = y - std::int64_t{window.y1};
                    ASSERT_TRUE(rx >= xSpan.lo && rx <= xSpan.hi && ry >= ySpan.lo && ry <= ySpan.hi)
                        << "(" << x << ", " << y << ") lies outside the window";
                    const Wide a = view.flat ? rx : ry;
                    const Wide b = view.flat ? ry : rx;
                    ASSERT_TRUE(a >= view.a1 && a <= view.a2) << "(" << x << ", " << y << ") beyond an end";
                    const Wide offset = 2 * (b - view.b1) * run - 2 * rise * (a - view.a1);
                    EXPECT_TRUE(run == 0 ? offset == 0 : (offset > -run && offset <= run))
                        << "(" << x << ", " << y << ") is not the nearest pixel to the line";
                    EXPECT_TRUE(majorsLit.insert(static_cast<std::int64_t>(a)).second)
                        << "two pixels at major coordinate " << static_cast<std::int64_t>(a);
                }
            }

            // One pixel for each major coordinate of the window's span at which the true line's
            // minor coordinate rounds to one inside the window.
            int expected = 0;
            const Wide from = std::max<Wide>(view.a1, aSpan.lo);
            const Wide to = std::min<Wide>(view.a2, aSpan.hi);
            for (Wide a = from; a <= to; ++a) {
                if (run == 0) {
                    expected += view.b1 >= bSpan.lo && view.b1 <= bSpan.hi ? 1 : 0;
                    continue;
                }
                const Wide towards = 2 * rise * (a - view.a1);
                const bool notBelow = 2 * (view.b1 - bSpan.lo) * run + towards + run >= 0;
                const bool notAbove = 2 * (view.b1 - bSpan.hi) * run + towards - run < 0;
                expected += notBelow && notAbove ? 1 : 0;
            }
            EXPECT_EQ(static_cast<int>(majorsLit.size()), expected);
        }
    }
}

TEST(DrawLine, FarOffLinesLeaveEverythingOutsideTheWindowUntouched) {
    constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const ClipWindow window{100, 50, 180, 90};
    const Bitmap background = noise(5);
    for (const Line& line : {Line{least, least, most, most}, Line{-1'000'000'000, 20, 1'000'000'000, 30},
                             Line{40, least, 41, most}}) {
        for (const int colour : {0, 1}) {
            SCOPED_TRACE(describe(line, window, colour));
            const Bitmap bitmap = drawn(background, window, line, colour);
            bool changedInside = false;
            for (int y = 0; y < bitmapHeight; ++y) {
                for (int x = 0; x < bitmapWidth; ++x) {
                    const bool inside = x >= window.x1 && x <= window.x2 && y >= window.y1 && y <= window.y2;
                    if (bitmap.lit(x, y) == background.lit(x, y)) continue;
                    EXPECT_TRUE(inside) << "(" << x << ", " << y << ") outside the window changed";
                    changedInside = true;
                }
            }
            EXPECT_TRUE(changedInside); // each of these lines crosses the window
        }
    }
}

} // namespace
} // namespace barnvent
