#include "app/scripted_run.h"
#include "device/deflate_encoder.h"
#include "device/key_script.h"
#include "pixels/graphics_screen.h"
#include "tests/device/zlib_inflate.h"

#include <cstddef>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <zlib.h>

namespace barnvent {
namespace {

constexpr std::size_t rowLength = bitmapWidth / 8 + 1; // the filter byte and 80 bytes of pixels

// The PNG scanlines of the default dairy graph: each row its filter byte 0, then the pixels,
// eight to a byte, the leftmost in the top bit.
std::string dairyGraphScanlines() {
    std::ifstream file(BARNVENT_DAIRY_KEYS);
    std::stringstream keys;
    keys << file.rdbuf();
    ScriptedRun run(parseKeyScript(keys.str()));
    std::optional<Bitmap> graph;
    run.device().onPresent([&graph](const PresentedFrame& frame) {
        if (frame.isGraphics()) graph = frame.graphics().bitmap();
    });
    run.run();
    if (!graph) throw std::runtime_error("the dairy run showed no graph");
    std::string scanlines(rowLength * bitmapHeight, '\0');
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            if (!graph->lit(x, y)) continue;
            char& byte =
                scanlines[static_cast<std::size_t>(y) * rowLength + 1 + static_cast<std::size_t>(x / 8)];
            byte = static_cast<char>(byte | (0x80 >> (x % 8)));
        }
    }
    return scanlines;
}

std::size_t zlibDefaultSize(const std::string& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
              static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
    return size;
}

TEST(DeflatePicture, TheDairyGraphUnpacksToItsScanlinesAndIsSmallerThanZlibMakesIt) {
    const std::string scanlines = dairyGraphScanlines();
    ASSERT_EQ(scanlines.size(), 16200U);
    for (const std::size_t rows : {rowLength, std::size_t{0}}) {
        const std::string packed = zlibCompress(scanlines, rows);
        const auto unpacked = zlibInflate(packed);
        ASSERT_TRUE(unpacked.has_value());
        EXPECT_TRUE(unpacked->data == scanlines);
        EXPECT_EQ(unpacked->blocks, 1);
        if (rows != 0) {
            EXPECT_LT(packed.size(), zlibDefaultSize(scanlines));
        }
    }
}

} // namespace
} // namespace barnvent
