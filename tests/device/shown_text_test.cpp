#include "device/shown_text.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace barnvent {
namespace {

struct ShownCase {
    std::string name;
    std::string shown;
};

TEST(ShownText, KeepsPrintableCharactersAndMasksEveryControl) {
    const ShownCase cases[] = {
        {"barn/run.keys", "barn/run.keys"},
        {"st\xc3\xa4ll.keys", "st\xc3\xa4ll.keys"}, // a letter of another language stays
        {"\xe2\x95\x94.keys", "\xe2\x95\x94.keys"}, // a three-byte character stays
        {"a\x1b[2Jb", "a?[2Jb"},                    // an escape sequence loses its escape
        {"a\x7f"
         "b",
         "a?b"}, // DEL
        {"a\x9a"
         "b",
         "a?b"}, // a raw C1 byte: DECID to an 8-bit terminal
        {"a\xc2\x9b"
         "b",
         "a?"
         "?b"},                       // C1 encoded as UTF-8 (CSI)
        {"a\xc0\xafz", "a??z"},       // an overlong '/'
        {"a\xed\xa0\x80z", "a???z"},  // a surrogate
        {"a\xe2\x95", "a??"},         // a sequence cut short at the end
        {"\xf4\x90\x80\x80", "????"}, // beyond U+10FFFF
    };
    for (const ShownCase& c : cases) EXPECT_EQ(shownText(c.name), c.shown) << c.name;
}

// shownText as it was written before it read through the console's UTF-8 decoder, kept as the
// measure of what it must go on showing: each printable character of well-formed UTF-8 kept,
// every other byte a '?'.
std::size_t referencePrintableLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07U;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0U) != 0x80U) return 0;
        code = (code << 6U) | (byte(i) & 0x3FU);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool c1Control = code >= 0x80 && code <= 0x9F;
    if (overlong || surrogate || c1Control || code > 0x10FFFF) return 0;
    return length;
}

std::string referenceShownText(std::string_view text) {
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = referencePrintableLength(text, at);
        shown += length == 0 ? std::string("?") : std::string(text.substr(at, length));
        at += length == 0 ? 1 : length;
    }
    return shown;
}

// Every one- and two-byte text, every lead byte before every boundary of the next byte's range,
// and random texts drawn from the bytes where UTF-8 is decided, at every length up to twelve.
TEST(ShownText, ShowsEveryTextAsItAlwaysHas) {
    std::vector<std::string> texts;
    for (int first = 0; first < 256; ++first) {
        texts.emplace_back(1, static_cast<char>(first));
        for (int second = 0; second < 256; ++second) {
            texts.push_back({static_cast<char>(first), static_cast<char>(second)});
        }
    }
    using namespace std::string_literals;
    const std::string edges =
        "\x00\x1F\x20\x7E\x7F\x80\x8F\x90\x9F\xA0\xBF\xC0\xC1\xC2\xDF\xE0\xED\xEF\xF0\xF4\xF5\xFF"
        "a"s;
    for (int lead = 0xC0; lead < 0x100; ++lead) {
        for (const char second : edges) {
            for (const char third : edges) {
                texts.push_back({static_cast<char>(lead), second, third, '\x80', 'z'});
                texts.push_back({static_cast<char>(lead), second, third, '\xBF'});
            }
        }
    }
    std::mt19937 random(20261223);
    std::uniform_int_distribution<std::size_t> edge(0, edges.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int n = 0; n < 200000; ++n) {
        std::string text;
        for (std::size_t length = static_cast<std::size_t>(n % 13); text.size() < length;) {
            text += n % 4 == 0 ? static_cast<char>(anyByte(random)) : edges[edge(random)];
        }
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        ASSERT_EQ(shownText(text), referenceShownText(text)) << testing::PrintToString(text);
    }
}

} // namespace
} // namespace barnvent
