// picture-match [--picture-rows N] [--cell WxH --at X,Y] SHOT.png REFERENCE.png REFERENCE.txt BACKGROUND
//               [EARLIER.png...]:
// finds the 640x200 graph in a screenshot of a terminal window and compares it with barnvent-render's picture
// of the same run (REFERENCE.png at scale 1, REFERENCE.txt its --text form, which tells the text cells from
// the cells of lines and grid). With --cell and --at the terminal's cells are W by H pixels from the window's
// pixel X,Y, and each 8x8 cell of the graph must fill one of them whole, to its last pixel row: the graph's
// bottom text row, where it is drawn in the 8x8 font scaled, lights the picture's last pixel row where the
// reference lights its own. Without them the picture is located by its lit pixels and mapped back onto the
// reference's pixels, whatever the terminal's cell size and scaling:
//   - lines and grid: every lit pixel of a cell without text is lit in the screenshot (within a
//     pixel), and every lit pixel of the screenshot there has a lit pixel of the reference within a
//     pixel;
//   - text: every cell that holds a character shows lit pixels; where the cells are 8x8 pixels
//     or more, so that the characters are the 8x8 font enlarged, their pixels as the lines';
//   - colours: the picture is black and white (greys between where the terminal smooths it);
//   - around: the window beyond the picture's 80x25 cells keeps the terminal's background
//     (BACKGROUND, RRGGBB), in the screenshot and in the EARLIER screenshots of the same window.
// With --picture-rows the picture holds only the top N text rows and the rest are characters of
// the terminal's own font, which are only checked for showing their text.
// A picture of the same graph with other values misses several per cent of the line pixels and
// lights hundreds of stray ones: the bounds below allow only the rounding of a terminal's scaling.
// Prints the measures; exits 0 when the picture matches, 1 when not, 2 on bad input.
#include "tests/tools/png_reader.h"
#include "tests/tools/utf8_lines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using barnvent::RgbImage;

constexpr int referenceWidth = 640;
constexpr int referenceHeight = 200;
constexpr int columns = 80;
constexpr int rows = 25;
constexpr int cellPixels = 8;

constexpr double leastLitFound = 0.99;      // of the lit pixels
constexpr double mostStrayLit = 0.001;      // of the screenshot's lit pixels
constexpr double leastTextShown = 0.99;     // of the cells that hold a character
constexpr double mostChangedAround = 0.001; // of the window's pixels beyond the 80x25 cells
constexpr double mostColoured = 0.001;      // of the picture's pixels

int channel(std::uint32_t rgb, int shift) {
    return static_cast<int>((rgb >> shift) & 0xFFU);
}

// A pixel of the picture's lit colour: white, or a light grey where the terminal smooths the
// picture as it scales it. The terminal's own colours in the tests are not light in all three.
bool lit(std::uint32_t rgb) {
    return std::min({channel(rgb, 16), channel(rgb, 8), channel(rgb, 0)}) >= 110;
}

// Black, white or a grey between: the picture's two colours, or their blend where the terminal
// smooths the picture as it scales it.
bool grey(std::uint32_t rgb) {
    constexpr int spread = 40;
    const int r = channel(rgb, 16);
    const int g = channel(rgb, 8);
    const int b = channel(rgb, 0);
    return std::max({r, g, b}) - std::min({r, g, b}) <= spread;
}

bool near(std::uint32_t a, std::uint32_t b) {
    constexpr int tolerance = 24;
    return std::abs(channel(a, 16) - channel(b, 16)) <= tolerance &&
           std::abs(channel(a, 8) - channel(b, 8)) <= tolerance &&
           std::abs(channel(a, 0) - channel(b, 0)) <= tolerance;
}

struct Box {
    int left = 0;
    int top = 0;
    int right = -1; // inclusive
    int bottom = -1;
    bool empty() const { return right < left; }
};

template <typename Lit>
Box litBox(int width, int height, Lit isLit) {
    Box box{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!isLit(x, y)) continue;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// The 80x25 cells of barnvent-render's text form: true where a cell holds a character, false
// for braille cells (lines and grid) and blanks.
std::optional<std::vector<bool>> textCells(const char* path) {
    std::ifstream file(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::vector<std::u32string> lines = barnvent::utf8Lines(text);
    if (lines.size() < static_cast<std::size_t>(rows)) return std::nullopt;
    std::vector<bool> cells;
    for (int row = 0; row < rows; ++row) {
        const std::u32string& line = lines[static_cast<std::size_t>(row)];
        if (line.size() != static_cast<std::size_t>(columns)) return std::nullopt;
        for (const char32_t c : line) cells.push_back(c != U' ' && (c < U'\u2800' || c > U'\u28FF'));
    }
    return cells;
}

// Where the reference's pixels fall in the screenshot, and back.
struct Placement {
    double left = 0;
    double top = 0;
    double scaleX = 1;
    double scaleY = 1;

    // Where the cells are 8x8 pixels or more, so that the characters are the 8x8 font enlarged.
    bool glyphsScaled() const { return scaleX >= 1 && scaleY >= 1; }
    int x(double referenceX) const { return static_cast<int>(std::floor(left + referenceX * scaleX)); }
    int y(double referenceY) const { return static_cast<int>(std::floor(top + referenceY * scaleY)); }
    int referenceX(int shotX) const { return static_cast<int>(std::floor((shotX + 0.5 - left) / scaleX)); }
    int referenceY(int shotY) const { return static_cast<int>(std::floor((shotY + 0.5 - top) / scaleY)); }
};

double share(long part, long whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

// The pixels of one kind of cell, both ways: the reference's lit pixels found lit in the
// screenshot, and the screenshot's lit pixels with no lit reference pixel near them.
struct PixelCounts {
    long lit = 0;
    long litFound = 0;
    long shotLit = 0;
    long shotStray = 0;
    long litAtCentre = 0; // lit pixels whose centre falls on a lit pixel of the screenshot

    bool matches() const {
        return share(litFound, lit) >= leastLitFound && share(shotStray, shotLit) <= mostStrayLit;
    }
};

struct Measures {
    PixelCounts lines;
    PixelCounts text;
    PixelCounts bottomRow; // the picture's last pixel row, where its text is the 8x8 font scaled
    long textCells = 0;
    long textCellsShown = 0;
    long picturePixels = 0;
    long pictureColoured = 0; // neither the picture's dark nor its lit colour, nor a grey between
};

// The window's pixels beyond the picture's place, and how many of them are not in the terminal's
// background. The place found from the lit pixels may be a pixel short at an edge, so the pixels
// next to it are left out; what runs beyond the screen covers whole cells.
struct Around {
    long pixels = 0;
    long changed = 0;
};

Around aroundPicture(const RgbImage& shot, const Placement& at, std::uint32_t background) {
    constexpr int margin = 1;
    Around around;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (x >= at.x(0) - margin && x < at.x(referenceWidth) + margin && y >= at.y(0) - margin &&
                y < at.y(referenceHeight) + margin) {
                continue;
            }
            ++around.pixels;
            if (!near(shot.at(x, y), background)) ++around.changed;
        }
    }
    return around;
}

class Comparison {
public:
    // Only the top `pictureRows` text rows are compared pixel by pixel; the rows below them are
    // characters of the terminal's own font, whose cells only have to show their text.
    Comparison(const RgbImage& shot, const RgbImage& reference, const std::vector<bool>& text,
               Placement placement, int pictureRows)
        : shot_(shot), reference_(reference), text_(text), at_(placement),
          pictureHeight_(pictureRows * cellPixels) {}

    Measures measure() const {
        Measures m;
        for (int y = 0; y < pictureHeight_; ++y) {
            for (int x = 0; x < referenceWidth; ++x) {
                if (!referenceLit(x, y)) continue;
                PixelCounts& counts = isText(x, y) ? m.text : m.lines;
                ++counts.lit;
                if (anyShotLit(at_.x(x) - 1, at_.y(y) - 1, at_.x(x + 1) + 1, at_.y(y + 1) + 1))
                    ++counts.litFound;
                const int centreX = at_.x(x + 0.5);
                const int centreY = at_.y(y + 0.5);
                if (anyShotLit(centreX, centreY, centreX + 1, centreY + 1)) ++counts.litAtCentre;
            }
        }
        // The reference's last pixel row of the picture against the screenshot's, with no pixel
        // to spare: a terminal row left short of its cell's height shows the row above there.
        const int lastRow = pictureHeight_ - 1;
        const int shotLastRow = at_.y(pictureHeight_) - 1;
        for (int x = 0; x < referenceWidth; ++x) {
            if (isText(x, lastRow) && !at_.glyphsScaled()) continue;
            const bool shown = anyShotLit(at_.x(x) - 1, shotLastRow, at_.x(x + 1) + 1, shotLastRow + 1);
            if (referenceLit(x, lastRow)) {
                ++m.bottomRow.lit;
                if (shown) ++m.bottomRow.litFound;
            }
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (!text_[static_cast<std::size_t>(row * columns + column)]) continue;
                ++m.textCells;
                const int x = column * cellPixels;
                const int y = row * cellPixels;
                if (anyShotLit(at_.x(x), at_.y(y), at_.x(x + cellPixels), at_.y(y + cellPixels))) {
                    ++m.textCellsShown;
                }
            }
        }
        for (int y = std::max(at_.y(0), 0); y < std::min(at_.y(pictureHeight_), shot_.height); ++y) {
            for (int x = std::max(at_.x(0), 0); x < std::min(at_.x(referenceWidth), shot_.width); ++x) {
                const std::uint32_t pixel = shot_.at(x, y);
                if (lit(pixel)) countShotLit(at_.referenceX(x), at_.referenceY(y), m);
                // The place may be a pixel off at an edge, so the outermost pixels are left out.
                if (x == at_.x(0) || y == at_.y(0) || x + 1 == at_.x(referenceWidth) ||
                    y + 1 == at_.y(pictureHeight_)) {
                    continue;
                }
                ++m.picturePixels;
                if (!grey(pixel)) ++m.pictureColoured;
            }
        }
        return m;
    }

private:
    void countShotLit(int x, int y, Measures& m) const {
        x = std::clamp(x, 0, referenceWidth - 1);
        y = std::clamp(y, 0, referenceHeight - 1);
        PixelCounts& counts = isText(x, y) ? m.text : m.lines;
        ++counts.shotLit;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (referenceLit(x + dx, y + dy)) return;
            }
        }
        ++counts.shotStray;
    }
    bool isText(int x, int y) const {
        return text_[static_cast<std::size_t>((y / cellPixels) * columns + x / cellPixels)];
    }
    bool referenceLit(int x, int y) const {
        return x >= 0 && y >= 0 && x < referenceWidth && y < referenceHeight &&
               reference_.at(x, y) == 0xFFFFFFU;
    }
    // Any lit screenshot pixel in [left, right) x [top, bottom), at least one pixel wide and high.
    bool anyShotLit(int left, int top, int right, int bottom) const {
        for (int y = std::max(top, 0); y < std::min(std::max(bottom, top + 1), shot_.height); ++y) {
            for (int x = std::max(left, 0); x < std::min(std::max(right, left + 1), shot_.width); ++x) {
                if (lit(shot_.at(x, y))) return true;
            }
        }
        return false;
    }

    const RgbImage& shot_;
    const RgbImage& reference_;
    const std::vector<bool>& text_;
    Placement at_;
    int pictureHeight_;
};

// The placement made exact where the lit pixels' box only comes near it: where the cells are
// under 8x8 the characters are drawn in a font of their own, whose outermost pixels are not the
// reference's. A terminal shows each 8x8 cell of the screen in a cell of whole pixels, so the
// scales are whole eighths; of the places a few pixels around, the one whose lines and grid match
// best, if any matches better than the box's own.
Placement alignedOnCells(Placement estimate, const RgbImage& shot, const RgbImage& reference,
                         const std::vector<bool>& text, int pictureRows) {
    constexpr int reach = 3;
    const auto score = [&](const Placement& at) {
        const PixelCounts lines = Comparison(shot, reference, text, at, pictureRows).measure().lines;
        // Within a pixel several places can match in full; the right one also hits the centres.
        return 2 * (lines.litFound - lines.shotStray) + lines.litAtCentre;
    };
    Placement best = estimate;
    long bestScore = score(estimate);
    Placement snapped = estimate;
    snapped.scaleX = std::max(1.0, std::round(estimate.scaleX * cellPixels)) / cellPixels;
    snapped.scaleY = std::max(1.0, std::round(estimate.scaleY * cellPixels)) / cellPixels;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            Placement at = snapped;
            at.left = std::round(estimate.left) + dx;
            at.top = std::round(estimate.top) + dy;
            const long atScore = score(at);
            if (atScore > bestScore) {
                bestScore = atScore;
                best = at;
            }
        }
    }
    return best;
}

} // namespace

// Two whole numbers with a separator between them, as in 10x22 or 2,2.
bool readTwoNumbers(std::string_view text, char separator, int& first, int& second) {
    const char* end = text.data() + text.size();
    const auto [afterFirst, firstError] = std::from_chars(text.data(), end, first);
    if (firstError != std::errc{} || afterFirst == end || *afterFirst != separator) return false;
    const auto [afterSecond, secondError] = std::from_chars(afterFirst + 1, end, second);
    return secondError == std::errc{} && afterSecond == end;
}

// The terminal's cells as the window's pixels tell them: W by H pixels from pixel X,Y.
struct Cells {
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

int main(int argc, char** argv) {
    int pictureRows = rows;
    std::optional<Cells> cells;
    Cells given;
    bool sizeGiven = false;
    bool placeGiven = false;
    while (argc > 2 && std::string(argv[1]).starts_with("--")) {
        const std::string option = argv[1];
        if (option == "--picture-rows") {
            pictureRows = std::clamp(std::atoi(argv[2]), 1, rows);
        } else if (option == "--cell") {
            sizeGiven = readTwoNumbers(argv[2], 'x', given.width, given.height) && given.width > 0 &&
                        given.height > 0;
        } else if (option == "--at") {
            placeGiven = readTwoNumbers(argv[2], ',', given.left, given.top);
        } else {
            break;
        }
        argv += 2;
        argc -= 2;
    }
    if (sizeGiven && placeGiven) cells = given;
    if (argc < 5 || sizeGiven != placeGiven) {
        std::fprintf(stderr,
                     "usage: picture-match [--picture-rows N] [--cell WxH --at X,Y] SHOT.png REFERENCE.png "
                     "REFERENCE.txt RRGGBB [EARLIER.png...]\n");
        return 2;
    }
    const auto shot = barnvent::readPng(argv[1]);
    const auto reference = barnvent::readPng(argv[2]);
    const auto text = textCells(argv[3]);
    const std::uint32_t background = static_cast<std::uint32_t>(std::stoul(argv[4], nullptr, 16));
    if (!shot || !reference || !text || reference->width != referenceWidth ||
        reference->height != referenceHeight) {
        std::fprintf(stderr,
                     "picture-match: cannot read the screenshot or a 640x200 reference with its text\n");
        return 2;
    }

    const Box inReference = litBox(referenceWidth, referenceHeight,
                                   [&](int x, int y) { return reference->at(x, y) == 0xFFFFFFU; });
    const Box inShot = litBox(shot->width, shot->height, [&](int x, int y) { return lit(shot->at(x, y)); });
    if (inReference.empty() || inShot.empty()) {
        std::printf("no picture: nothing lit in the screenshot\n");
        return 1;
    }
    Placement placement;
    if (cells) {
        // Each 8x8 cell of the graph in one of the terminal's cells, from the window's first cell.
        placement = {static_cast<double>(cells->left), static_cast<double>(cells->top),
                     static_cast<double>(cells->width) / cellPixels,
                     static_cast<double>(cells->height) / cellPixels};
    } else {
        placement.scaleX =
            static_cast<double>(inShot.right + 1 - inShot.left) / (inReference.right + 1 - inReference.left);
        placement.scaleY =
            static_cast<double>(inShot.bottom + 1 - inShot.top) / (inReference.bottom + 1 - inReference.top);
        placement.left = inShot.left - inReference.left * placement.scaleX;
        placement.top = inShot.top - inReference.top * placement.scaleY;
        placement = alignedOnCells(placement, *shot, *reference, *text, pictureRows);
    }

    const Measures m = Comparison(*shot, *reference, *text, placement, pictureRows).measure();
    const bool cellsOfEightOrMore = placement.glyphsScaled();
    std::printf("picture at %.0f,%.0f, %.0fx%.0f pixels", placement.left, placement.top,
                placement.scaleX * referenceWidth, placement.scaleY * referenceHeight);
    if (cells) std::printf(" (cells of %dx%d)", cells->width, cells->height);
    std::printf("; line pixels found %ld/%ld, stray %ld/%ld", m.lines.litFound, m.lines.lit,
                m.lines.shotStray, m.lines.shotLit);
    std::printf("; text pixels found %ld/%ld, stray %ld/%ld%s", m.text.litFound, m.text.lit, m.text.shotStray,
                m.text.shotLit, cellsOfEightOrMore ? "" : " (cells under 8x8: not compared)");
    if (cells) std::printf("; last pixel row found %ld/%ld", m.bottomRow.litFound, m.bottomRow.lit);
    std::printf("; text cells shown %ld/%ld; pixels in other colours %ld/%ld\n", m.textCellsShown,
                m.textCells, m.pictureColoured, m.picturePixels);
    std::string faults;
    if (!m.lines.matches()) faults += " lines and grid not as in the reference;";
    if (cellsOfEightOrMore && !m.text.matches()) faults += " text pixels not as in the reference;";
    if (cells && m.bottomRow.litFound < m.bottomRow.lit)
        faults += " the picture's last pixel row not as the reference's (its last text row cut short?);";
    if (share(m.textCellsShown, m.textCells) < leastTextShown) faults += " text cells left dark;";
    if (share(m.pictureColoured, m.picturePixels) > mostColoured)
        faults += " the picture not in black and white;";

    // Beyond the 80x25 cells the window keeps its own colours, on the graph and on every screen before it.
    std::vector<const char*> windows{argv[1]};
    windows.insert(windows.end(), argv + 5, argv + argc);
    for (const char* path : windows) {
        const auto window = barnvent::readPng(path);
        if (!window) {
            std::fprintf(stderr, "picture-match: cannot read %s\n", path);
            return 2;
        }
        const Around around = aroundPicture(*window, placement, background);
        std::printf("%s: pixels beyond the 80x25 cells not in the background %ld/%ld\n", path, around.changed,
                    around.pixels);
        if (share(around.changed, around.pixels) > mostChangedAround) {
            faults += std::string(" the window beyond the 80x25 cells not in the terminal's background in ") +
                      path + ";";
        }
    }
    if (!faults.empty()) std::printf("differs:%s\n", faults.c_str());
    return faults.empty() ? 0 : 1;
}
