#include "console/cp437.h"
#include "console/utf8_decoder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace barnvent {
namespace {

std::string stepText(Utf8Step step) {
    switch (step.status) {
    case Utf8Status::character: {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(step.code));
        return code;
    }
    case Utf8Status::needsMore:
        return "more";
    case Utf8Status::badLead:
        return "lead?";
    case Utf8Status::badContinuation:
        return "next?";
    }
    return "?";
}

// What each byte did, in order.
std::string stepsOf(Utf8Decoder& decoder, std::string_view bytes) {
    std::string steps;
    for (const char byte : bytes) {
        if (!steps.empty()) steps += ' ';
        steps += stepText(decoder.take(static_cast<unsigned char>(byte)));
    }
    return steps;
}

// The same, with "open" at the end where a character is left unfinished.
std::string stepsOf(std::string_view bytes) {
    Utf8Decoder decoder;
    std::string steps = stepsOf(decoder, bytes);
    if (decoder.insideCharacter()) steps += " open";
    return steps;
}

TEST(Utf8Decoder, TakesTheShortestFormsAndRefusesEveryOther) {
    struct Case {
        std::string_view bytes;
        std::string_view steps;
    };
    const Case cases[] = {
        // One byte.
        {std::string_view("\0", 1), "U+0000"},
        {"\x7F", "U+007F"},
        // Bytes that begin nothing: continuation bytes, the overlong leads C0 and C1, F5 to FF.
        {"\x80", "lead?"},
        {"\xBF", "lead?"},
        {"\xC0\x80", "lead? lead?"},
        {"\xC1\xBF", "lead? lead?"},
        {"\xF5\x80\x80\x80", "lead? lead? lead? lead?"},
        {"\xFF", "lead?"},
        // Two bytes: C2 to DF, then 80 to BF.
        {"\xC2\x80", "more U+0080"},
        {"\xDF\xBF", "more U+07FF"},
        {"\xC2\x7F", "more next?"},
        {"\xDF\xC0", "more next?"},
        // Three bytes: E0 wants A0 to BF next (below is overlong), ED wants 80 to 9F (above is a
        // surrogate), E1 to EC, EE and EF want 80 to BF.
        {"\xE0\xA0\x80", "more more U+0800"},
        {"\xE0\x9F\xBF", "more next? lead?"},
        {"\xE0\xBF\xBF", "more more U+0FFF"},
        {"\xE0\xC0", "more next?"},
        {"\xE1\x80\x80", "more more U+1000"},
        {"\xE1\x7F", "more next?"},
        {"\xEC\xBF\xBF", "more more U+CFFF"},
        {"\xEC\xC0", "more next?"},
        {"\xED\x80\x80", "more more U+D000"},
        {"\xED\x9F\xBF", "more more U+D7FF"},
        {"\xED\xA0\x80", "more next? lead?"},
        {"\xED\xBF\xBF", "more next? lead?"},
        {"\xEE\x80\x80", "more more U+E000"},
        {"\xEF\xBF\xBF", "more more U+FFFF"},
        {"\xEF\xBF\xC0", "more more next?"},
        {"\xE1\x80\x7F", "more more next?"},
        // Four bytes: F0 wants 90 to BF next (below is overlong), F4 wants 80 to 8F (above is beyond
        // U+10FFFF), F1 to F3 want 80 to BF.
        {"\xF0\x90\x80\x80", "more more more U+10000"},
        {"\xF0\x8F\xBF\xBF", "more next? lead? lead?"},
        {"\xF0\xBF\xBF\xBF", "more more more U+3FFFF"},
        {"\xF1\x80\x80\x80", "more more more U+40000"},
        {"\xF1\x7F", "more next?"},
        {"\xF3\xBF\xBF\xBF", "more more more U+FFFFF"},
        {"\xF3\xC0", "more next?"},
        {"\xF4\x80\x80\x80", "more more more U+100000"},
        {"\xF4\x8F\xBF\xBF", "more more more U+10FFFF"},
        {"\xF4\x90\x80\x80", "more next? lead? lead?"},
        {"\xF1\x80\x80\xC0", "more more more next?"},
        // Cut short: the character stays open.
        {"\xC3", "more open"},
        {"\xE2\x95", "more more open"},
        {"\xF0\x9F\x98", "more more more open"},
        // The byte that cannot go on is used up; the one after it begins a character afresh.
        {"\xE2(x", "more next? U+0078"},
        {"\xE2\x95\xE2\x95\x91", "more more next? lead? lead?"},
        {"a\xC3\xA9\xE2\x95\x94", "U+0061 more U+00E9 more more U+2554"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        EXPECT_EQ(stepsOf(c.bytes), c.steps);
    }
}

TEST(Utf8Decoder, ReadsBackEveryCharacterTheEncoderWritesAndNoSurrogate) {
    Utf8Decoder decoder;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        const std::string bytes = utf8(code);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const Utf8Step step = decoder.take(static_cast<unsigned char>(bytes[i]));
            const bool last = i + 1 == bytes.size();
            const Utf8Step expected = surrogate && i == 1 ? Utf8Step{Utf8Status::badContinuation}
                                      : last              ? Utf8Step{Utf8Status::character, code}
                                                          : Utf8Step{Utf8Status::needsMore};
            ASSERT_EQ(step, expected) << "U+" << std::hex << static_cast<unsigned>(code) << " byte " << i;
            if (surrogate && i == 1) break;
        }
        ASSERT_FALSE(decoder.insideCharacter()) << static_cast<unsigned>(code);
    }
}

TEST(Utf8Decoder, KeepsACharacterOpenBetweenPiecesUntilReset) {
    // The pieces of a text cut anywhere read as the whole text does.
    const std::string_view text = "\xC3\xA9\xF0\x9F\x98\x80\xE2\x95\x91z";
    const std::string whole = stepsOf(text);
    EXPECT_EQ(whole, "more U+00E9 more more more U+1F600 more more U+2551 U+007A");
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        Utf8Decoder decoder;
        std::string steps = stepsOf(decoder, text.substr(0, cut));
        const bool insideCharacter = cut == 1 || (cut >= 3 && cut <= 5) || cut == 7 || cut == 8;
        EXPECT_EQ(decoder.insideCharacter(), insideCharacter) << "cut at " << cut;
        const std::string rest = stepsOf(decoder, text.substr(cut));
        if (!steps.empty() && !rest.empty()) steps += ' ';
        EXPECT_EQ(steps + rest, whole) << "cut at " << cut;
    }

    Utf8Decoder decoder;
    EXPECT_EQ(stepsOf(decoder, "\xF0\x9F"), "more more");
    EXPECT_TRUE(decoder.insideCharacter());
    decoder.reset();
    EXPECT_FALSE(decoder.insideCharacter());
    EXPECT_EQ(stepsOf(decoder, "A"), "U+0041");
}

TEST(NextUtf8Character, GivesAWholeCharacterOrMovesOneByte) {
    struct Case {
        std::string_view text;
        std::vector<std::optional<char32_t>> characters;
    };
    const Case cases[] = {
        {"a\xC3\xA9", {U'a', U'\u00E9'}},
        {"\xF0\x9F\x98\x80", {U'\U0001F600'}},
        {"\xE2\x95", {std::nullopt, std::nullopt}},
        {"\xE2\x95x", {std::nullopt, std::nullopt, U'x'}},
        {"\xE0\x80\xAF", {std::nullopt, std::nullopt, std::nullopt}},
        {"\xC3\xE2\x95\x91", {std::nullopt, U'\u2551'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        std::vector<std::optional<char32_t>> characters;
        for (std::size_t at = 0; at < c.text.size();) characters.push_back(nextUtf8Character(c.text, at));
        EXPECT_EQ(characters, c.characters);
    }
}

} // namespace
} // namespace barnvent
