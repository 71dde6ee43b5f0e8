#include "terminal/terminal_kitty.h"
#include "terminal/terminal_sixel.h"
#include "tests/terminal/sixel_decoder.h"
#include "tests/tools/png_reader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <zlib.h>

namespace barnvent {
namespace {

std::string unbase64(std::string_view text) {
    std::string out;
    std::uint32_t group = 0;
    int bits = 0;
    for (char c : text) {
        int value = -1;
        if (c >= 'A' && c <= 'Z') value = c - 'A';
        if (c >= 'a' && c <= 'z') value = c - 'a' + 26;
        if (c >= '0' && c <= '9') value = c - '0' + 52;
        if (c == '+') value = 62;
        if (c == '/') value = 63;
        if (value < 0) continue;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((group >> bits) & 0xFF);
        }
    }
    return out;
}

struct GraphicsCommand {
    std::map<std::string, std::string> keys;
    std::string payload;
};

// Splits the bytes into kitty graphics commands: ESC _ G keys ; payload ESC \, nothing between.
std::vector<GraphicsCommand> commandsOf(std::string_view bytes) {
    std::vector<GraphicsCommand> commands;
    while (!bytes.empty()) {
        EXPECT_TRUE(bytes.starts_with("\x1b_G"));
        const std::size_t end = bytes.find("\x1b\\");
        if (!bytes.starts_with("\x1b_G") || end == std::string_view::npos) return {};
        const std::string_view body = bytes.substr(3, end - 3);
        GraphicsCommand command;
        const std::size_t semicolon = body.find(';');
        std::string_view keys = body.substr(0, semicolon);
        if (semicolon != std::string_view::npos) command.payload = body.substr(semicolon + 1);
        while (!keys.empty()) {
            const std::size_t comma = keys.find(',');
            const std::string_view pair = keys.substr(0, comma);
            const std::size_t equals = pair.find('=');
            command.keys[std::string(pair.substr(0, equals))] = std::string(pair.substr(equals + 1));
            keys = comma == std::string_view::npos ? std::string_view{} : keys.substr(comma + 1);
        }
        commands.push_back(command);
        bytes.remove_prefix(end + 2);
    }
    return commands;
}

TEST(Base64, MatchesTheStandardAlphabetAndPadding) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("f"), "Zg==");
    EXPECT_EQ(base64("fo"), "Zm8=");
    EXPECT_EQ(base64("foo"), "Zm9v");
    EXPECT_EQ(base64("foobar"), "Zm9vYmFy");
    EXPECT_EQ(base64(std::string("\xFF\xFE\x00", 3)), "//4A");
}

TEST(KittyShowPicture, SendsTheBitmapAsAPngInChunksOverTheWholeScreen) {
    // A busy bitmap, so that the PNG needs several chunks.
    Bitmap bitmap;
    std::uint32_t noise = 12345;
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            noise = noise * 1103515245U + 12345U;
            bitmap.set(x, y, static_cast<std::uint8_t>((noise >> 16) & 1U));
        }
    }
    bitmap.set(0, 0, 1);
    bitmap.set(639, 199, 0);
    GraphicsScreen screen;
    screen.bitmap() = bitmap;
    const std::vector<GraphicsCommand> commands =
        commandsOf(kittyShowPicture(screen, kittyPictureLayout({10, 20})));
    ASSERT_GT(commands.size(), 2U);
    const auto& first = commands.front().keys;
    EXPECT_EQ(first.at("a"), "T");
    EXPECT_EQ(first.at("f"), "100");
    EXPECT_EQ(first.at("i"), "1");
    EXPECT_EQ(first.at("p"), "1");
    EXPECT_EQ(first.at("c"), "80");
    EXPECT_EQ(first.at("r"), "25");
    EXPECT_EQ(first.at("C"), "1");
    std::string data;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(commands[i].keys.at("q"), "2");
        EXPECT_EQ(commands[i].keys.at("m"), i + 1 < commands.size() ? "1" : "0");
        EXPECT_LE(commands[i].payload.size(), 4096U);
        if (i + 1 < commands.size()) {
            EXPECT_EQ(commands[i].payload.size() % 4, 0U);
        }
        data += commands[i].payload;
    }

    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "kitty_picture.png";
    std::ofstream(file, std::ios::binary) << unbase64(data);
    const std::optional<RgbImage> png = readPng(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(png.has_value());
    ASSERT_EQ(png->width, bitmapWidth);
    ASSERT_EQ(png->height, bitmapHeight);
    int wrong = 0;
    for (int y = 0; y < bitmapHeight; ++y) {
        for (int x = 0; x < bitmapWidth; ++x) {
            if ((png->at(x, y) == 0xFFFFFFU) != bitmap.lit(x, y)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The PNG that kitty graphics commands carry, decoded.
std::optional<RgbImage> pictureOf(const std::string& commands, const char* name) {
    std::string data;
    for (const GraphicsCommand& command : commandsOf(commands)) data += command.payload;
    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / name;
    std::ofstream(file, std::ios::binary) << unbase64(data);
    std::optional<RgbImage> png = readPng(file);
    std::filesystem::remove(file);
    return png;
}

TEST(KittyShowPicture, OnCellsUnderEightPixelsThePictureIsMadeAtTheCellsSizeWithTheSmallFont) {
    GraphicsScreen screen;
    screen.open();
    screen.line(0, 0, 639, 199, 1);
    for (int col = 1; col <= 10; ++col) screen.drawTextCell(col, 25, static_cast<std::uint8_t>('a' + col));
    // The same picture as a Sixel image laid out for the same cells: both come from one layout.
    const SixelPicture sixel =
        decodeSixel(encodeSixel(screen, PictureLayout({6, 13}, textRows, textRows * 13), SixelPixels::every));
    const std::optional<RgbImage> png =
        pictureOf(kittyShowPicture(screen, kittyPictureLayout({6, 13})), "small.png");
    ASSERT_TRUE(png.has_value());
    ASSERT_EQ(png->width, 480);
    ASSERT_EQ(png->height, 325);
    int wrong = 0;
    for (int y = 0; y < png->height; ++y) {
        for (int x = 0; x < png->width; ++x) {
            if ((png->at(x, y) == 0xFFFFFFU) != (sixel.at(x, y) == 1)) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_TRUE(kittyPictureLayout({6, 13}).drawsSmallFont());
    EXPECT_TRUE(kittyPictureLayout({7, 16}).drawsSmallFont());
    // Cells of 8x8 or more, or of a size not known: the screen's own 640x200, which kitty scales.
    for (const CellPixels cell : {CellPixels{8, 8}, CellPixels{12, 24}, CellPixels{}}) {
        const PictureLayout layout = kittyPictureLayout(cell);
        EXPECT_EQ(layout.width(), 640);
        EXPECT_EQ(layout.height(), 200);
        EXPECT_FALSE(layout.drawsSmallFont());
    }
}

TEST(KittyShowPicture, ASmallPictureIsOneCommand) {
    const std::vector<GraphicsCommand> commands =
        commandsOf(kittyShowPicture(GraphicsScreen{}, kittyPictureLayout({10, 20})));
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_EQ(commands[0].keys.at("m"), "0");
    EXPECT_EQ(commands[0].keys.at("a"), "T");
}

// The payloads of the commands, checked as a terminal reads them: at most 4096 bytes each, `m=1`
// on every one but the last, the placement keys on the first only; then joined together.
std::string payloadOfChunks(const std::vector<GraphicsCommand>& commands) {
    std::string joined;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        SCOPED_TRACE(i);
        const bool last = i + 1 == commands.size();
        EXPECT_LE(commands[i].payload.size(), 4096U);
        EXPECT_FALSE(commands[i].payload.empty());
        EXPECT_EQ(commands[i].keys.at("m"), last ? "0" : "1");
        EXPECT_EQ(commands[i].keys.at("q"), "2");
        EXPECT_EQ(commands[i].keys.contains("a"), i == 0);
        joined += commands[i].payload;
    }
    return joined;
}

TEST(KittyTransmitPng, SplitsPayloadsAroundTheChunkSize) {
    const std::string alphabet = base64("The quick brown fox jumps over the lazy dog, 0123456789!");
    for (const std::size_t size : {1U, 4095U, 4096U, 4097U, 8191U, 8192U, 8193U}) {
        SCOPED_TRACE(size);
        std::string payload;
        for (std::size_t i = 0; i < size; ++i) payload += alphabet[(i * 7 + i / 4096) % alphabet.size()];
        const std::vector<GraphicsCommand> commands = commandsOf(kittyTransmitPng(payload));
        EXPECT_EQ(commands.size(), (size + 4095) / 4096);
        EXPECT_EQ(payloadOfChunks(commands), payload);
    }
}

// A PNG of exactly `size` bytes: a small noisy picture, made up to the size by a text chunk
// before its end.
std::string pngOfSize(const MonoImage& image, std::size_t size) {
    std::string png = encodePng(image);
    constexpr std::size_t chunkOverhead = 12; // length, type, CRC
    const std::string keyword("Comment\0", 8);
    EXPECT_GE(size, png.size() + chunkOverhead + keyword.size());
    const std::size_t textSize = size - png.size() - chunkOverhead - keyword.size();
    const std::string body = "tEXt" + keyword + std::string(textSize, 'x');
    const auto length = static_cast<std::uint32_t>(body.size() - 4);
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    const auto bigEndian = [](std::uint32_t word) {
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((word >> shift) & 0xFFU);
        return bytes;
    };
    const std::string chunk = bigEndian(length) + body + bigEndian(crc);
    constexpr std::size_t iendSize = 12;
    png.insert(png.size() - iendSize, chunk);
    return png;
}

TEST(KittyTransmitPng, PngsOfOneAndTwoWholeChunksArriveWhole) {
    MonoImage image{.width = 48, .height = 40, .pixels = {}};
    std::uint32_t noise = 777;
    for (int i = 0; i < image.width * image.height; ++i) {
        noise = noise * 1103515245U + 12345U;
        image.pixels.push_back(static_cast<std::uint8_t>((noise >> 16) & 1U));
    }
    // 3072 and 6144 PNG bytes are exactly 4096 and 8192 base64 bytes.
    for (const std::size_t pngSize : {3072U, 6144U}) {
        SCOPED_TRACE(pngSize);
        const std::string png = pngOfSize(image, pngSize);
        ASSERT_EQ(png.size(), pngSize);
        const std::vector<GraphicsCommand> commands = commandsOf(kittyTransmitPng(base64(png)));
        EXPECT_EQ(commands.size(), pngSize / 3072);
        const std::string received = unbase64(payloadOfChunks(commands));
        ASSERT_EQ(received, png);

        const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / "kitty_chunks.png";
        std::ofstream(file, std::ios::binary) << received;
        const std::optional<RgbImage> decoded = readPng(file);
        std::filesystem::remove(file);
        ASSERT_TRUE(decoded.has_value());
        ASSERT_EQ(decoded->width, image.width);
        ASSERT_EQ(decoded->height, image.height);
        int wrong = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const bool lit = image.pixels[static_cast<std::size_t>(y * image.width + x)] != 0;
                if ((decoded->at(x, y) == 0xFFFFFFU) != lit) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(KittyDeletePicture, DeletesImageOneAndItsData) {
    const std::vector<GraphicsCommand> commands = commandsOf(kittyDeletePicture());
    ASSERT_EQ(commands.size(), 1U);
    EXPECT_EQ(commands[0].keys,
              (std::map<std::string, std::string>{{"a", "d"}, {"d", "I"}, {"i", "1"}, {"q", "2"}}));
}

} // namespace
} // namespace barnvent
