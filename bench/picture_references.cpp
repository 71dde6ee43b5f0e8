// Measures our pictures of the default dairy graph beside what general-purpose encoders make of
// the same pixels, in one run, and prints the figures and their ratios as Markdown:
//   - Sixel: the picture the device sends on cells of 8x16 pixels (the top 24 rows, 640x384),
//     against libsixel encoding exactly those pixels (decoded back from ours) with the same two
//     colours and its smallest-output policy (img2sixel -E size);
//   - kitty: our PNG of the 640x200 bitmap (the kitty picture on cells of 8x8 pixels or more),
//     timed as the whole picture command (PNG, base64 and chunks), against libpng writing the
//     same 1-bit image at zlib's level 9.
// Each time is the median of several batches, each batch long enough to read the clock well.
#include "bench/bench_screens.h"
#include "bench/median_time.h"
#include "bench/pty_terminal.h"
#include "terminal/terminal_kitty.h"
#include "terminal/terminal_sixel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <png.h>
#include <sixel.h>
#include <string>
#include <vector>

namespace barnvent {
namespace {

// A picture as one byte a pixel: 0 dark, 1 lit.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> lit;
    bool operator==(const Pixels&) const = default;
};

int appendToString(char* data, int size, void* out) {
    static_cast<std::string*>(out)->append(data, static_cast<std::size_t>(size));
    return size;
}

// A Sixel image decoded by libsixel, each pixel lit where its colour is light.
Pixels decodeSixel(const std::string& sixel) {
    std::string bytes = sixel;
    unsigned char* indexes = nullptr;
    unsigned char* palette = nullptr;
    int width = 0;
    int height = 0;
    int colours = 0;
    Pixels pixels;
    if (SIXEL_FAILED(sixel_decode_raw(reinterpret_cast<unsigned char*>(bytes.data()),
                                      static_cast<int>(bytes.size()), &indexes, &width, &height, &palette,
                                      &colours, nullptr))) {
        return pixels;
    }
    pixels.width = width;
    pixels.height = height;
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* rgb = palette + 3 * indexes[i];
        pixels.lit.push_back(rgb[0] + rgb[1] + rgb[2] > 3 * 127 ? 1 : 0);
    }
    std::free(indexes);
    std::free(palette);
    return pixels;
}

// libsixel's smallest Sixel of the pixels, in black and white.
class LibSixelEncoder {
public:
    LibSixelEncoder() {
        sixel_output_new(&output_, appendToString, &out_, nullptr);
        sixel_output_set_encode_policy(output_, SIXEL_ENCODEPOLICY_SIZE);
        sixel_output_set_gri_arg_limit(output_, 0); // repeats of any length, as img2sixel writes them
        sixel_dither_new(&dither_, 2, nullptr);
        unsigned char palette[] = {0, 0, 0, 255, 255, 255};
        sixel_dither_set_palette(dither_, palette);
        sixel_dither_set_pixelformat(dither_, SIXEL_PIXELFORMAT_PAL8);
    }
    ~LibSixelEncoder() {
        sixel_dither_unref(dither_);
        sixel_output_unref(output_);
    }
    LibSixelEncoder(const LibSixelEncoder&) = delete;
    LibSixelEncoder& operator=(const LibSixelEncoder&) = delete;

    const std::string& encode(Pixels& pixels) {
        out_.clear();
        sixel_encode(pixels.lit.data(), pixels.width, pixels.height, 1, dither_, output_);
        return out_;
    }

private:
    std::string out_;
    sixel_output_t* output_ = nullptr;
    sixel_dither_t* dither_ = nullptr;
};

void appendPng(png_structp png, png_bytep data, png_size_t size) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}

// libpng's PNG of the bitmap: 1-bit greyscale, no filter, zlib at level 9.
std::string libpngLevel9(const Bitmap& bitmap) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(bitmapWidth / 8);
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &out, appendPng, nullptr);
        png_set_IHDR(png, info, bitmapWidth, bitmapHeight, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 9);
        png_write_info(png, info);
        for (int y = 0; y < bitmapHeight; ++y) {
            std::fill(row.begin(), row.end(), png_byte{0});
            for (int x = 0; x < bitmapWidth; ++x) {
                if (bitmap.lit(x, y))
                    row[static_cast<std::size_t>(x / 8)] |= static_cast<png_byte>(0x80U >> (x % 8));
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, info);
    } else {
        out.clear();
    }
    png_destroy_write_struct(&png, &info);
    return out;
}

// The PNG bytes in the payload of kitty graphics commands: base64 without the padding.
std::size_t pngBytesOfKittyCommands(const std::string& commands) {
    std::size_t base64 = 0;
    std::size_t padding = 0;
    for (std::size_t at = commands.find("\x1b_G"); at != std::string::npos;
         at = commands.find("\x1b_G", at + 1)) {
        const std::size_t payload = commands.find(';', at) + 1;
        const std::size_t end = commands.find("\x1b\\", payload);
        base64 += end - payload;
        padding = static_cast<std::size_t>(std::count(commands.begin() + static_cast<long>(payload),
                                                      commands.begin() + static_cast<long>(end), '='));
    }
    return base64 / 4 * 3 - padding;
}

// The pictures the device sends on cells of 8x16 pixels: Sixel of the top 24 rows, as on a
// terminal of 25 rows, and kitty's of the whole screen.
const CellPixels cell{answeredCellWidth, answeredCellHeight};

void printRow(const std::string& what, double ours, double theirs, const char* unit, int decimals) {
    std::printf("| %s | %.*f %s | %.*f %s | %.2f |\n", what.c_str(), decimals, ours, unit, decimals, theirs,
                unit, ours / theirs);
}

} // namespace
} // namespace barnvent

int main() {
    using namespace barnvent;
    const PresentedFrame frame = screenAfter(keysToGraph(Herd::dairy));
    const GraphicsScreen& screen = frame.graphics();
    const Bitmap& bitmap = screen.bitmap();

    const PictureLayout sixelLayout = sixelPictureLayout(cell, textRows - 1);
    // Every pixel painted, as libsixel paints them.
    const std::string sixel = encodeSixel(screen, sixelLayout, SixelPixels::every);
    Pixels pixels = decodeSixel(sixel);
    LibSixelEncoder libsixel;
    const std::string theirSixel = libsixel.encode(pixels);
    const bool samePixels = !pixels.lit.empty() && decodeSixel(theirSixel) == pixels;
    const double ourSixelTime =
        medianMicroseconds([&] { encodeSixel(screen, sixelLayout, SixelPixels::every); });
    const double theirSixelTime = medianMicroseconds([&] { libsixel.encode(pixels); });

    const PictureLayout kittyLayout = kittyPictureLayout(cell);
    const std::string kitty = kittyShowPicture(screen, kittyLayout);
    const std::size_t ourPng = pngBytesOfKittyCommands(kitty);
    const std::size_t theirPng = libpngLevel9(bitmap).size();
    const double ourKittyTime = medianMicroseconds([&] { kittyShowPicture(screen, kittyLayout); });
    const double theirPngTime = medianMicroseconds([&] { libpngLevel9(bitmap); });

    std::printf("### Pictures beside libsixel and libpng (default dairy graph, median of %d)\n\n",
                timingBatches);
    std::printf("| Picture | barnvent | reference | barnvent / reference |\n|---|---|---|---|\n");
    const std::string sixelName =
        "Sixel " + std::to_string(pixels.width) + "x" + std::to_string(pixels.height);
    printRow(sixelName + ", bytes (libsixel, `-E size`)", static_cast<double>(sixel.size()),
             static_cast<double>(theirSixel.size()), "B", 0);
    printRow(sixelName + ", time (libsixel, `-E size`)", ourSixelTime, theirSixelTime, "µs", 1);
    printRow("kitty PNG 640x200, bytes (libpng, zlib level 9)", static_cast<double>(ourPng),
             static_cast<double>(theirPng), "B", 0);
    printRow("kitty PNG 640x200, time (ours the whole command with base64; libpng, zlib level 9)",
             ourKittyTime, theirPngTime, "µs", 1);
    std::printf("\n");
    if (!samePixels)
        std::printf("**Warning:** libsixel's picture does not decode to the same pixels as ours.\n\n");
    return samePixels ? 0 : 1;
}
