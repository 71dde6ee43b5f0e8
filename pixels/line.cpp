#include "pixels/line.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

// Which pixels a line lights. The axis along which the line runs further is its major axis (x when
// both are equal); the line lights one pixel at every major coordinate from one end point to the
// other. At each of them the minor coordinate is the one nearest to the true line there, and a true
// position exactly halfway between two pixels goes to the larger coordinate (down for a flat line,
// right for a steep one). The rule depends only on the true line, not on the end at which the walk
// starts, so a line drawn from A to B lights the same pixels as one drawn from B to A.
//
// Drawing clips first: the walk covers only the major coordinates that lie inside the visible part of
// the clip window, and starts from the exact minor coordinate and remainder at its first step. Every
// quantity fits in 64 bits (the distances along the line are below 2^32, their products below 2^64),
// so a line whose end points lie anywhere in the 32-bit range costs at most one step per pixel of the
// window.

namespace barnvent {

namespace {

// A closed range of coordinates, empty when lo > hi.
struct Span {
    std::int64_t lo = 0;
    std::int64_t hi = -1;
    bool holds(std::int64_t v) const { return v >= lo && v <= hi; }
};

// The part of the clip window that lies on the screen, in coordinates relative to the window's
// top-left corner; empty along an axis where the window is inverted or entirely off the screen.
struct VisiblePart {
    Span x;
    Span y;
};

VisiblePart visiblePart(const ClipWindow& window) {
    const auto onScreen = [](int from, int to, int size) {
        return Span{std::max<std::int64_t>(from, 0) - from, std::min<std::int64_t>(to, size - 1) - from};
    };
    return {onScreen(window.x1, window.x2, bitmapWidth), onScreen(window.y1, window.y2, bitmapHeight)};
}

// A line seen along its major axis a and its minor axis b, with a1 <= a2 and |b2 - b1| <= a2 - a1.
struct MajorView {
    std::int64_t a1;
    std::int64_t b1;
    std::int64_t a2;
    std::int64_t b2;
};

// Calls plot(a, b) for each pixel of the line whose major coordinate lies in `aVisible`, in order of
// increasing a; the caller drops the ones whose minor coordinate falls outside the window.
template <typename Plot>
void walkMajor(MajorView line, Span aVisible, Plot plot) {
    const std::int64_t from = std::max(line.a1, aVisible.lo);
    const std::int64_t to = std::min(line.a2, aVisible.hi);
    if (from > to) return;

    const auto run = static_cast<std::uint64_t>(line.a2 - line.a1);
    if (run == 0) {
        plot(line.a1, line.b1); // a single point
        return;
    }
    if (line.b2 == line.b1) { // straight along the major axis: the grid, most lines of the graph
        for (std::int64_t a = from; a <= to; ++a) plot(a, line.b1);
        return;
    }
    const bool rising = line.b2 > line.b1;
    const auto rise = static_cast<std::uint64_t>(rising ? line.b2 - line.b1 : line.b1 - line.b2);

    // At major offset t from a1 the true minor offset is rise * t / run = whole + remainder / run.
    const auto t = static_cast<std::uint64_t>(from - line.a1);
    const std::uint64_t product = rise * t; // below 2^64: both factors are below 2^32
    // Most lines start inside the window, where no division is needed.
    auto whole = product == 0 ? 0 : static_cast<std::int64_t>(product / run);
    std::uint64_t remainder = product == 0 ? 0 : product % run;

    // Written without branches on the remainder, whose outcome a processor cannot foresee.
    const auto step = [&](std::int64_t direction, bool roundsUp) {
        for (std::int64_t a = from; a <= to; ++a) {
            // The nearest pixel, a halfway position going to the larger coordinate.
            const bool beyondHalf = roundsUp ? 2 * remainder >= run : 2 * remainder > run;
            plot(a, line.b1 + direction * (whole + static_cast<std::int64_t>(beyondHalf)));
            remainder += rise;
            const bool carry = remainder >= run;
            remainder -= carry ? run : 0;
            whole += static_cast<std::int64_t>(carry);
        }
    };
    if (rising) {
        step(1, true);
    } else {
        step(-1, false);
    }
}

// A line whose two ends both lie inside the visible part of the window: every pixel it lights lies
// there too, so the walk steps a pointer through the bitmap without checks. `at` is the pixel of the
// end with the smaller major coordinate; the line runs `run` pixels (at least 1: a single point is a
// flat line's run) along its major axis and `rise` (0 to run) along its minor one.
//
// At major offset t the minor offset is rise * t / run rounded, the halfway case to the larger
// coordinate: up for a rising line, back for a falling one. Twice the numerator of that rounding is
// kept modulo 2 run, starting at run (a rising line: a remainder of exactly run rounds up) or at
// run - 1 (a falling line: exactly run rounds back); each carry past 2 run is one pixel's step.
template <bool rising>
void walkInside(std::uint8_t* at, int run, int rise, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep,
                std::uint8_t value) {
    const int twiceRun = 2 * run;
    const int twiceRise = 2 * rise;
    int error = rising ? run : run - 1;
    // Without a branch on the carry, whose outcome a processor cannot foresee.
    for (int i = 0; i <= run; ++i) {
        *at = value;
        error += twiceRise;
        const bool carry = error >= twiceRun;
        error -= carry ? twiceRun : 0;
        at += majorStep + (carry ? minorStep : 0);
    }
}

void walkInside(std::uint8_t* at, const MajorView& line, std::ptrdiff_t majorStep, std::ptrdiff_t minorStep,
                std::uint8_t value) {
    const auto run = static_cast<int>(line.a2 - line.a1);
    if (line.b2 >= line.b1) {
        walkInside<true>(at, run, static_cast<int>(line.b2 - line.b1), majorStep, minorStep, value);
    } else {
        walkInside<false>(at, run, static_cast<int>(line.b1 - line.b2), majorStep, -minorStep, value);
    }
}

} // namespace

void drawLine(Bitmap& bitmap, const ClipWindow& window, std::int32_t x1, std::int32_t y1, std::int32_t x2,
              std::int32_t y2, std::uint8_t colour) {
    const VisiblePart visible = visiblePart(window);
    if (visible.x.lo > visible.x.hi || visible.y.lo > visible.y.hi) return;

    // The walk visits only major coordinates inside the visible part, which lies on the screen, so
    // only the minor coordinate needs a check.
    const auto set = [&](std::int64_t x, std::int64_t y) {
        bitmap.setOnScreen(static_cast<int>(x + window.x1), static_cast<int>(y + window.y1), colour);
    };
    const auto pixelAt = [&](std::int64_t x, std::int64_t y) {
        return bitmap.pixelOnScreen(static_cast<int>(x + window.x1), static_cast<int>(y + window.y1));
    };
    const std::uint8_t value = colour != 0 ? 1 : 0;
    const bool bothEndsInside =
        visible.x.holds(x1) && visible.x.holds(x2) && visible.y.holds(y1) && visible.y.holds(y2);

    std::int64_t ax1 = x1;
    std::int64_t ay1 = y1;
    std::int64_t ax2 = x2;
    std::int64_t ay2 = y2;
    const bool flat = (ax2 > ax1 ? ax2 - ax1 : ax1 - ax2) >= (ay2 > ay1 ? ay2 - ay1 : ay1 - ay2);
    if (flat) {
        if (ax1 > ax2) {
            std::swap(ax1, ax2);
            std::swap(ay1, ay2);
        }
        if (ay1 == ay2) { // a row of the grid, or a row cleared: one run of pixels
            const std::int64_t from = std::max(ax1, visible.x.lo);
            const std::int64_t to = std::min(ax2, visible.x.hi);
            if (visible.y.holds(ay1) && from <= to) {
                bitmap.setRun(static_cast<int>(from + window.x1), static_cast<int>(to + window.x1),
                              static_cast<int>(ay1 + window.y1), colour);
            }
            return;
        }
        if (bothEndsInside) {
            walkInside(pixelAt(ax1, ay1), {ax1, ay1, ax2, ay2}, 1, bitmapWidth, value);
            return;
        }
        walkMajor({ax1, ay1, ax2, ay2}, visible.x, [&](std::int64_t x, std::int64_t y) {
            if (visible.y.holds(y)) set(x, y);
        });
    } else {
        if (ay1 > ay2) {
            std::swap(ax1, ax2);
            std::swap(ay1, ay2);
        }
        if (bothEndsInside) {
            walkInside(pixelAt(ax1, ay1), {ay1, ax1, ay2, ax2}, bitmapWidth, 1, value);
            return;
        }
        walkMajor({ay1, ax1, ay2, ax2}, visible.y, [&](std::int64_t y, std::int64_t x) {
            if (visible.x.holds(x)) set(x, y);
        });
    }
}

} // namespace barnvent
