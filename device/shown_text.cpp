#include "device/shown_text.h"

#include "console/utf8_decoder.h"

#include <cstddef>
#include <optional>

namespace barnvent {

namespace {

constexpr char32_t firstPrintable = 0x20;
constexpr char32_t deleteCode = 0x7F;
constexpr char32_t firstC1 = 0x80;
constexpr char32_t lastC1 = 0x9F;

bool isPrintable(char32_t code) {
    return code >= firstPrintable && code != deleteCode && !(code >= firstC1 && code <= lastC1);
}

} // namespace

std::string shownText(std::string_view text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t start = at;
        const std::optional<char32_t> code = nextUtf8Character(text, at);
        if (code && isPrintable(*code)) {
            shown.append(text.substr(start, at - start));
        } else {
            shown += '?';
            at = start + 1;
        }
    }
    return shown;
}

} // namespace barnvent
