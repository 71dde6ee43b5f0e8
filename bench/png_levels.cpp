// The PNGs barnvent writes, packed by libdeflate at each of its levels, in one run: the kitty
// picture of the default dairy graph (the 640x200 bitmap, 1 bit a pixel, as the terminal device
// sends it on cells of 8x8 pixels or more) and barnvent-render's files of the same graph and of the
// title screen at its default scale. Bytes and the median time of one PNG, as Markdown, with the
// levels the program uses marked.
#include "bench/bench_screens.h"
#include "bench/median_time.h"
#include "device/png_writer.h"
#include "device/snapshot.h"
#include "terminal/terminal_kitty.h"

#include <cstdio>
#include <string>

namespace barnvent {
namespace {

constexpr int renderScale = 2; // barnvent-render's default
constexpr int quickestLevel = 1;
constexpr int smallestLevel = 12;

MonoImage bitmapImage(const Bitmap& bitmap) {
    MonoImage image{bitmapWidth, bitmapHeight, {}};
    for (int y = 0; y < bitmapHeight; ++y)
        for (int x = 0; x < bitmapWidth; ++x) image.pixels.push_back(bitmap.lit(x, y) ? 1 : 0);
    return image;
}

template <typename Image>
void printCell(const Image& image, int level) {
    const std::size_t bytes = encodePng(image, level).size();
    const double time = medianMicroseconds([&] { encodePng(image, level); });
    std::printf(" %zu B, %.1f µs |", bytes, time);
}

} // namespace
} // namespace barnvent

int main() {
    using namespace barnvent;
    const PresentedFrame graph = screenAfter(keysToGraph(Herd::dairy));
    const PresentedFrame title = screenAfter("");
    const MonoImage kittyPicture = bitmapImage(graph.graphics().bitmap());
    const MonoImage graphFile = renderGraphicsBitmap(graph.graphics(), renderScale);
    const RgbImage titleFile = renderTextScreen(title.text(), renderScale);

    std::printf("### PNG packing by libdeflate level (default dairy graph, median of %d)\n\n", timingBatches);
    std::printf("| Level | kitty picture 640x200 | graph file 1280x400 | title screen file 1280x800 |\n");
    std::printf("|---|---|---|---|\n");
    for (int level = quickestLevel; level <= smallestLevel; ++level) {
        std::string name = std::to_string(level);
        if (level == kittyPngLevel) name += " (kitty)";
        if (level == pngFileLevel) name += " (files)";
        std::printf("| %s |", name.c_str());
        printCell(kittyPicture, level);
        printCell(graphFile, level);
        printCell(titleFile, level);
        std::printf("\n");
    }
    std::printf("\n");
    return 0;
}
