#include "device/png_writer.h"

#include <cstddef>
#include <stdexcept>
#include <zlib.h>

namespace barnvent {

void RgbImage::set(int x, int y, std::uint32_t colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    rgb[at] = static_cast<std::uint8_t>(colour >> 16);
    rgb[at + 1] = static_cast<std::uint8_t>(colour >> 8);
    rgb[at + 2] = static_cast<std::uint8_t>(colour);
}

std::uint32_t RgbImage::at(int x, int y) const {
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return (std::uint32_t{rgb[i]} << 16) | (std::uint32_t{rgb[i + 1]} << 8) | rgb[i + 2];
}

namespace {

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    appendBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::string compress(const std::string& raw, const PngCompression& how) {
    z_stream stream{};
    if (deflateInit2(&stream, how.level, Z_DEFLATED, how.windowBits, how.memLevel, how.strategy) != Z_OK) {
        throw std::runtime_error("PNG compression failed");
    }
    if (how.maxChain > 0) deflateTune(&stream, how.goodLength, how.maxLazy, how.niceLength, how.maxChain);
    std::string packed(deflateBound(&stream, static_cast<uLong>(raw.size())), '\0');
    // zlib reads its input through a pointer it declares without const.
    stream.next_in = reinterpret_cast<Bytef*>(
        const_cast<char*>(raw.data())); // NOLINT(cppcoreguidelines-pro-type-const-cast)
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("PNG compression failed");
    packed.resize(stream.total_out);
    return packed;
}

std::string png(int width, int height, int bitDepth, int colourType, const std::string& scanlines,
                const PngCompression& compression = {}) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header += static_cast<char>(bitDepth);
    header += static_cast<char>(colourType);
    header += std::string(3, '\0'); // deflate, adaptive filtering, no interlace
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", compress(scanlines, compression));
    appendChunk(out, "IEND", "");
    return out;
}

} // namespace

std::string encodePng(const RgbImage& image) {
    std::string scanlines;
    const auto rowBytes = static_cast<std::size_t>(image.width) * 3;
    scanlines.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        scanlines += '\0'; // no filter
        scanlines.append(reinterpret_cast<const char*>(image.rgb.data()) +
                             static_cast<std::size_t>(y) * rowBytes,
                         rowBytes);
    }
    return png(image.width, image.height, 8, 2, scanlines);
}

std::string encodePng(const MonoImage& image) {
    std::string scanlines;
    const auto rowBytes = static_cast<std::size_t>((image.width + 7) / 8);
    for (int y = 0; y < image.height; ++y) {
        scanlines += '\0';
        std::string row(rowBytes, '\0');
        for (int x = 0; x < image.width; ++x) {
            if (image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(x)] != 0) {
                row[static_cast<std::size_t>(x / 8)] =
                    static_cast<char>(row[static_cast<std::size_t>(x / 8)] | (0x80 >> (x % 8)));
            }
        }
        scanlines += row;
    }
    return png(image.width, image.height, 1, 0, scanlines);
}

std::string encodeMonoPng(int width, int height, const std::string& scanlines,
                          const PngCompression& compression) {
    return png(width, height, 1, 0, scanlines, compression);
}

} // namespace barnvent
