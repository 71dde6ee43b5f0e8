#include "device/shown_text.h"

#include <gtest/gtest.h>
#include <string>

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

} // namespace
} // namespace barnvent
