#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace barnvent {

// A zlib stream unpacked by zlib itself, with the number of DEFLATE blocks it held; nothing when
// zlib rejects the stream or it does not end where its data ends.
struct Inflated {
    std::string data;
    int blocks = 0;
};
std::optional<Inflated> zlibInflate(std::string_view stream);

} // namespace barnvent
