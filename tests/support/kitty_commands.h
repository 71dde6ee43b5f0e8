#pragma once

#include <cstddef>
#include <string_view>

namespace barnvent {

// The bytes of the kitty graphics commands (ESC _ G ... ESC \) among a terminal's output: what a
// picture cost to send, apart from the text around it.
inline std::size_t kittyCommandBytes(std::string_view output) {
    std::size_t bytes = 0;
    for (std::size_t start = output.find("\x1b_G"); start != std::string_view::npos;
         start = output.find("\x1b_G", start + 1)) {
        const std::size_t end = output.find("\x1b\\", start);
        if (end == std::string_view::npos) break;
        bytes += end + 2 - start;
    }
    return bytes;
}

} // namespace barnvent
