#include "tests/device/zlib_inflate.h"

#include <zlib.h>

namespace barnvent {

std::optional<Inflated> zlibInflate(std::string_view stream) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return std::nullopt;
    std::string input(stream);
    z.next_in = reinterpret_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    Inflated out;
    int boundaries = 0;
    std::string buffer(65536, '\0');
    int result = Z_OK;
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = static_cast<uInt>(buffer.size());
        // With Z_BLOCK zlib also stops after the stream's header and after each block, and says so.
        result = inflate(&z, Z_BLOCK);
        out.data.append(buffer, 0, buffer.size() - z.avail_out);
        if (result == Z_OK && (z.data_type & 128) != 0) ++boundaries;
        if (result == Z_BUF_ERROR && z.avail_in > 0) result = Z_OK; // the output was full
    }
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) return std::nullopt;
    out.blocks = boundaries - 1; // the first follows the stream's header
    return out;
}

} // namespace barnvent
