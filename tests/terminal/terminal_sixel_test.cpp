#include "terminal/terminal_bitmap_image.h"
#include "terminal/terminal_sixel.h"
#include "tests/terminal/sixel_decoder.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

Bitmap withPixels(const std::vector<std::pair<int, int>>& lit) {
    Bitmap bitmap;
    for (const auto& [x, y] : lit) bitmap.set(x, y, 1);
    return bitmap;
}

TEST(EncodeSixel, DecodesBackToTheSamePixels) {
    Bitmap blank;
    Bitmap full;
    Bitmap checkerboard;
    Bitmap lines;
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            full.set(x, y, 1);
            checkerboard.set(x, y, static_cast<std::uint8_t>((x + y) % 2));
        }
    }
    for (int x = 0; x < bitmapWidth; ++x) lines.set(x, 199, 1);  // bottom edge
    for (int y = 0; y < bitmapHeight; ++y) lines.set(0, y, 1);   // left edge
    for (int y = 0; y < bitmapHeight; ++y) lines.set(639, y, 1); // right edge
    for (int x = 0; x < 200; ++x) lines.set(x + 100, x, 1);      // a diagonal
    lines.set(320, 5, 1);                                        // a lone pixel at a band's bottom
    const struct {
        const char* name;
        const Bitmap* bitmap;
    } bitmaps[] = {{"blank", &blank}, {"full", &full}, {"checkerboard", &checkerboard}, {"lines", &lines}};
    // Sizes that are and are not whole bands of six, scaled up and at the screen's own size.
    const int sizes[][2] = {{640, 200}, {800, 500}, {640, 400}, {963, 487}, {7, 5}};
    for (const auto& item : bitmaps) {
        for (const auto& size : sizes) {
            SCOPED_TRACE(::testing::Message() << item.name << " at " << size[0] << "x" << size[1]);
            const MonoImage image = scaleBitmap(*item.bitmap, size[0], size[1]);
            const SixelPicture picture = decodeSixel(encodeSixel(image));
            ASSERT_EQ(picture.width, size[0]);
            ASSERT_EQ(picture.height, size[1]);
            int wrong = 0;
            for (int y = 0; y < size[1]; ++y) {
                for (int x = 0; x < size[0]; ++x) {
                    if (picture.at(x, y) != image.pixels[static_cast<std::size_t>(y * size[0] + x)]) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << "pixels unpainted or in the wrong colour";
        }
    }
}

TEST(EncodeSixel, DefinesBlackAndLightGreyAndEndsWithoutABandFeed) {
    const std::string sixel = encodeSixel(scaleBitmap(withPixels({{1, 1}}), 640, 200));
    const SixelPicture picture = decodeSixel(sixel);
    EXPECT_EQ(picture.colours.at(0), (std::vector<int>{2, 0, 0, 0}));
    EXPECT_EQ(picture.colours.at(1), (std::vector<int>{2, 100, 100, 100}));
    // P2 = 1: what is not painted stays as it was; a final '-' would move the cursor below.
    EXPECT_TRUE(sixel.starts_with("\x1bP0;1;0q"));
    EXPECT_NE(sixel[sixel.size() - 3], '-');
    // Runs are repeated, not spelled out: a blank screen is short.
    EXPECT_LT(encodeSixel(scaleBitmap(Bitmap{}, 800, 500)).size(), 2000U);
}

TEST(SixelPictureSize, CoversTheRowsInWholeBands) {
    EXPECT_EQ(sixelPictureSize({10, 20}, 25), (PictureSize{800, 498}));
    EXPECT_EQ(sixelPictureSize({10, 20}, 24), (PictureSize{800, 480}));
    EXPECT_EQ(sixelPictureSize({9, 19}, 25), (PictureSize{720, 474}));
    EXPECT_EQ(sixelPictureSize({8, 16}, 24), (PictureSize{640, 384}));
    EXPECT_EQ(sixelPictureSize({6, 13}, 25), (PictureSize{480, 324}));
}

TEST(ScaleBitmap, TheTopRowsAloneFillTheImage) {
    // The top 192 rows (24 text rows) over 384 image rows: screen row 191 is the image's last.
    const Bitmap bitmap = withPixels({{5, 191}, {5, 192}});
    const MonoImage image = scaleBitmap(bitmap, 640, 384, 192);
    const auto lit = [&image](int x, int y) {
        return image.pixels[static_cast<std::size_t>(y * image.width + x)] == 1;
    };
    EXPECT_TRUE(lit(5, 383) && lit(5, 382) && !lit(5, 381));
}

TEST(ScaleBitmap, EveryScreenPixelBecomesAWholeBlock) {
    const Bitmap bitmap = withPixels({{0, 0}, {639, 199}, {320, 100}});
    const MonoImage image = scaleBitmap(bitmap, 1280, 600);
    const auto lit = [&image](int x, int y) {
        return image.pixels[static_cast<std::size_t>(y * image.width + x)] == 1;
    };
    // Pixel (320, 100) covers image pixels 640-641 by 300-302 and nothing around them.
    for (int y = 299; y <= 303; ++y) {
        for (int x = 639; x <= 642; ++x) {
            EXPECT_EQ(lit(x, y), x >= 640 && x <= 641 && y >= 300 && y <= 302) << x << "," << y;
        }
    }
    EXPECT_TRUE(lit(0, 0) && lit(1, 2) && !lit(2, 0) && !lit(0, 3));
    EXPECT_TRUE(lit(1279, 599) && lit(1278, 597) && !lit(1277, 599) && !lit(1279, 596));
}

TEST(ScaleBitmap, MadeSmallerNoOnePixelLineIsLost) {
    // Cells of 6x13 pixels: 640 screen columns into 480. Every single-pixel column and row of the
    // screen must still light its image pixel, whichever it falls on.
    const auto lit = [](const MonoImage& image, int x, int y) {
        return image.pixels[static_cast<std::size_t>(y * image.width + x)] == 1;
    };
    for (int column = 0; column < bitmapWidth; ++column) {
        Bitmap bitmap;
        for (int y = 0; y < bitmapHeight; ++y) bitmap.set(column, y, 1);
        const MonoImage image = scaleBitmap(bitmap, 480, 150);
        int litColumns = 0;
        for (int x = 0; x < image.width; ++x) litColumns += lit(image, x, 75) ? 1 : 0;
        ASSERT_EQ(litColumns, 1) << "screen column " << column;
    }
    Bitmap row;
    for (int x = 0; x < bitmapWidth; ++x) row.set(x, 7, 1);
    const MonoImage image = scaleBitmap(row, 480, 150);
    for (int x = 0; x < image.width; ++x) EXPECT_TRUE(lit(image, x, 7 * 150 / 200)) << x;
}

} // namespace
} // namespace barnvent
