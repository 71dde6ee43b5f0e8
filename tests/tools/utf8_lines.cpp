#include "tests/tools/utf8_lines.h"

namespace barnvent {

std::vector<std::u32string> utf8Lines(const std::string& text, bool* endsWithLineFeed) {
    std::vector<std::u32string> lines(1);
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead == '\n') {
            lines.emplace_back();
            ++at;
            continue;
        }
        const std::size_t extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        char32_t ch = extra == 0 ? lead : lead & (0x3FU >> extra);
        for (std::size_t i = 1; i <= extra && at + i < text.size(); ++i) {
            ch = (ch << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3FU);
        }
        lines.back() += ch;
        at += extra + 1;
    }
    const bool ended = lines.back().empty();
    if (ended) lines.pop_back();
    if (endsWithLineFeed != nullptr) *endsWithLineFeed = ended;
    return lines;
}

} // namespace barnvent
