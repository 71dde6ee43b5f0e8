#include "console/key.h"
#include "device/key_script.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace barnvent {
namespace {

// Every key a keyboard can give: the characters from the blank up, and each named key.
std::vector<Key> everyKey() {
    std::vector<Key> keys;
    for (int ch = ' '; ch <= 255; ++ch) {
        if (ch != 127) keys.push_back(Key::character(static_cast<std::uint8_t>(ch)));
    }
    for (int special = static_cast<int>(SpecialKey::enter); special <= static_cast<int>(SpecialKey::other);
         ++special) {
        keys.push_back(Key::of(static_cast<SpecialKey>(special)));
    }
    keys.push_back(Key::breakKey());
    return keys;
}

std::string faultOf(std::string_view script) {
    try {
        parseKeyScript(script);
    } catch (const KeyScriptError& error) {
        return error.what();
    }
    return "no fault";
}

TEST(KeyScript, EveryKeyWrittenAsScriptTextReadsBackAsTheSameKey) {
    const std::vector<Key> keys = everyKey();
    std::string script;
    for (const Key& key : keys) {
        const std::string text = keyScriptText(key);
        EXPECT_EQ(parseKeyScript(text), std::vector<Key>{key}) << text;
        script += text;
    }
    EXPECT_EQ(parseKeyScript(script), keys);
}

TEST(KeyScript, BracesAndCharactersOutsideAsciiAreWrittenSoTheyReadBack) {
    EXPECT_EQ(keyScriptText(Key::character('{')), "{{}");
    EXPECT_EQ(keyScriptText(Key::character('}')), "}");
    EXPECT_EQ(keyScriptText(Key::character(0xF8)), "\u00B0"); // the degree sign
    EXPECT_EQ(keyScriptText(Key::of(SpecialKey::enter)), "{Enter}");
    EXPECT_EQ(keyScriptText(Key::breakKey()), "{Break}");
    EXPECT_EQ(parseKeyScript("{{}}{Enter}{{}"),
              (std::vector<Key>{Key::character('{'), Key::character('}'), Key::of(SpecialKey::enter),
                                Key::character('{')}));
}

TEST(KeyScript, LineBreaksOfEitherKindStandBetweenKeys) {
    EXPECT_EQ(parseKeyScript("1\r\n2\n\n{Enter}\r\n"),
              (std::vector<Key>{Key::character('1'), Key::character('2'), Key::of(SpecialKey::enter)}));
}

TEST(KeyScript, EachFaultNamesItsLineAndColumn) {
    struct Case {
        std::string script;
        std::string message;
    };
    const Case cases[] = {
        {std::string("12\n\0", 4), "line 2, column 1: control character 0x00"},
        {"ab\tc", "line 1, column 3: control character 0x09"},
        {"n\x7f", "line 1, column 2: control character 0x7F"},
        {"\xc3\xa9\xc3\xa9\x80", "line 1, column 3: byte 0x80 is not UTF-8"},
        {"a\xc0\x81", "line 1, column 2: byte 0xC0 is not UTF-8"},         // an overlong 'A'
        {"a\xe0\x80\x81", "line 1, column 2: the character is not UTF-8"}, // overlong
        {"a\xed\xa0\x80", "line 1, column 2: the character is not UTF-8"}, // a surrogate
        {"a\xc3(", "line 1, column 2: the character is not UTF-8"},
        {"a\xc3", "line 1, column 2: the script ends inside a UTF-8 character"},
        {"1\n\u20AC", "line 2, column 1: character U+20AC has no key"},
        {"{Enter}\n  {Nope}", "line 2, column 3: unknown key name {Nope}"},
        {"{}", "line 1, column 1: unknown key name {}"},
        {"{Enter", "line 1, column 1: unclosed '{'"},
        {"x{Enter\n}", "line 1, column 2: unknown key name {Enter..."},
        {"{Breakfast}", "line 1, column 1: unknown key name {Break..."},
        {"{{x}", "line 1, column 1: unknown key name {{..."},
        {"{\xc3\xa9}", "line 1, column 1: unknown key name {..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(faultOf(c.script).rfind(c.message, 0), 0U) << c.script << " gives " << faultOf(c.script);
    }
}

TEST(KeyScript, PiecesGiveTheKeysOfTheWholeScriptWhereverTheyAreCut) {
    const std::string script = "{Enter}\u00B0{{}12{F10}\n\u00E9n";
    const std::vector<Key> whole = parseKeyScript(script);
    for (std::size_t cut = 0; cut <= script.size(); ++cut) {
        KeyScriptParser parser;
        std::vector<Key> keys;
        parser.feed(std::string_view(script).substr(0, cut), keys);
        parser.feed(std::string_view(script).substr(cut), keys);
        parser.finish();
        EXPECT_EQ(keys, whole) << "cut at " << cut;
    }
}

TEST(KeyScript, ACharacterCutBetweenPiecesIsReadAndFaultedWhereItBegan) {
    struct Case {
        std::vector<std::string_view> pieces;
        std::string message; // empty where the pieces make the keys of a box corner and a 'z'
    };
    const Case cases[] = {
        {{"\n\xe2", "\x95", "\x94z"}, ""},
        {{"\n\xe2", "\x95\x94", "z"}, ""},
        {{"\nab\xe2", "\x95", "("}, "line 2, column 3: the character is not UTF-8 (byte 0x28)"},
        {{"\nab\xed", "\xa0\x80"}, "line 2, column 3: the character is not UTF-8 (byte 0xA0)"},
        {{"\nab\xe2", "\x95"}, "line 2, column 3: the script ends inside a UTF-8 character"},
    };
    for (const Case& c : cases) {
        KeyScriptParser parser;
        std::vector<Key> keys;
        std::string message;
        try {
            for (const std::string_view piece : c.pieces) parser.feed(piece, keys);
            parser.finish();
        } catch (const KeyScriptError& error) {
            message = error.what();
        }
        EXPECT_EQ(message, c.message) << testing::PrintToString(c.pieces);
        if (c.message.empty()) {
            EXPECT_EQ(keys, (std::vector<Key>{Key::character(201), Key::character('z')}));
        }
    }
}

TEST(KeyScript, ABoundIsMetAtTheFirstByteOrKeyBeyondIt) {
    std::vector<Key> keys;
    KeyScriptParser byKeys({1000, 3});
    byKeys.feed("n\nn\nn\n", keys);
    EXPECT_THROW(byKeys.feed("n", keys), KeyScriptTooLong);
    EXPECT_EQ(keys.size(), 3U);

    keys.clear();
    KeyScriptParser byBytes({4, 1000});
    byBytes.feed("\n\n\n\n", keys);
    try {
        byBytes.feed("\n", keys);
        ADD_FAILURE() << "a fifth byte was taken";
    } catch (const KeyScriptTooLong& error) {
        EXPECT_STREQ(error.what(), "longer than 4 bytes");
    }
}

TEST(KeyScript, TheNamesForHelpTextsAreTheNamesItReads) {
    const std::string names = keyScriptNames();
    for (std::size_t at = 0; at < names.size();) {
        const std::size_t end = std::min(names.find(' ', at), names.size());
        EXPECT_EQ(parseKeyScript(names.substr(at, end - at)).size(), 1U) << names.substr(at, end - at);
        at = end + 1;
    }
}

} // namespace
} // namespace barnvent
