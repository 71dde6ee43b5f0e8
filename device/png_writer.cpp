#include "device/png_writer.h"

#include <cstddef>
#include <libdeflate.h>
#include <memory>
#include <new>

namespace barnvent {

namespace {

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    out.append(type, 4);
    out += data;
    const std::uint32_t typeCrc = libdeflate_crc32(0, type, 4);
    appendBigEndian(out, libdeflate_crc32(typeCrc, data.data(), data.size()));
}

struct FreeCompressor {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// A zlib stream of the scanlines, as the PNG's picture data.
std::string zlibStream(std::string_view raw, int level) {
    const std::unique_ptr<libdeflate_compressor, FreeCompressor> compressor(
        libdeflate_alloc_compressor(level));
    if (!compressor) throw std::bad_alloc();
    std::string packed(libdeflate_zlib_compress_bound(compressor.get(), raw.size()), '\0');
    // The bound leaves room for any data, so the stream always fits.
    packed.resize(
        libdeflate_zlib_compress(compressor.get(), raw.data(), raw.size(), packed.data(), packed.size()));
    return packed;
}

std::string png(int width, int height, int bitDepth, int colourType, const std::string& compressedScanlines) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    out.reserve(compressedScanlines.size() + 64);
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    header += static_cast<char>(bitDepth);
    header += static_cast<char>(colourType);
    header += std::string(3, '\0'); // deflate, adaptive filtering, no interlace
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", compressedScanlines);
    appendChunk(out, "IEND", "");
    return out;
}

} // namespace

std::string encodePng(const RgbImage& image, int level) {
    std::string scanlines;
    const auto rowBytes = static_cast<std::size_t>(image.width) * 3;
    scanlines.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        scanlines += '\0'; // no filter
        scanlines.append(reinterpret_cast<const char*>(image.rgb.data()) +
                             static_cast<std::size_t>(y) * rowBytes,
                         rowBytes);
    }
    return png(image.width, image.height, 8, 2, zlibStream(scanlines, level));
}

std::string encodePng(const MonoImage& image, int level) {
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
    return png(image.width, image.height, 1, 0, zlibStream(scanlines, level));
}

std::string encodeMonoPng(int width, int height, std::string_view scanlines, int level) {
    return png(width, height, 1, 0, zlibStream(scanlines, level));
}

} // namespace barnvent
