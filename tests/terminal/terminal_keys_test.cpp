#include "terminal/terminal_keys.h"

#include <curses.h>
#include <gtest/gtest.h>

namespace barnvent {
namespace {

Key ch(std::uint8_t c) {
    return Key::character(c);
}
Key special(SpecialKey s) {
    return Key::of(s);
}

TEST(DecodeTerminalInput, EveryKindOfInputGivesItsKey) {
    struct Case {
        const char* what;
        TerminalInput input;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {"carriage return", {OK, '\r'}, special(SpecialKey::enter)},
        {"line feed", {OK, '\n'}, special(SpecialKey::enter)},
        {"keypad Enter", {KEY_CODE_YES, KEY_ENTER}, special(SpecialKey::enter)},
        {"Backspace key", {KEY_CODE_YES, KEY_BACKSPACE}, special(SpecialKey::backspace)},
        {"DEL byte", {OK, 127}, special(SpecialKey::backspace)},
        {"BS byte", {OK, 8}, special(SpecialKey::backspace)},
        {"lone Escape", {OK, 27}, special(SpecialKey::escape)},
        {"Tab", {OK, '\t'}, special(SpecialKey::tab)},
        {"Ctrl+C", {OK, 3}, Key::breakKey()},
        {"Break key", {KEY_CODE_YES, KEY_BREAK}, Key::breakKey()},
        {"F1", {KEY_CODE_YES, static_cast<unsigned>(KEY_F(1))}, special(SpecialKey::f1)},
        {"F10", {KEY_CODE_YES, static_cast<unsigned>(KEY_F(10))}, special(SpecialKey::f10)},
        {"F12", {KEY_CODE_YES, static_cast<unsigned>(KEY_F(12))}, special(SpecialKey::f12)},
        {"shifted F1 (F13)", {KEY_CODE_YES, static_cast<unsigned>(KEY_F(13))}, special(SpecialKey::other)},
        {"Up", {KEY_CODE_YES, KEY_UP}, special(SpecialKey::up)},
        {"Down", {KEY_CODE_YES, KEY_DOWN}, special(SpecialKey::down)},
        {"Left", {KEY_CODE_YES, KEY_LEFT}, special(SpecialKey::left)},
        {"Right", {KEY_CODE_YES, KEY_RIGHT}, special(SpecialKey::right)},
        {"Home", {KEY_CODE_YES, KEY_HOME}, special(SpecialKey::home)},
        {"End", {KEY_CODE_YES, KEY_END}, special(SpecialKey::end)},
        {"Page Up", {KEY_CODE_YES, KEY_PPAGE}, special(SpecialKey::pageUp)},
        {"Page Down", {KEY_CODE_YES, KEY_NPAGE}, special(SpecialKey::pageDown)},
        {"Insert", {KEY_CODE_YES, KEY_IC}, special(SpecialKey::insert)},
        {"Delete", {KEY_CODE_YES, KEY_DC}, special(SpecialKey::deleteKey)},
        {"mouse event", {KEY_CODE_YES, KEY_MOUSE}, special(SpecialKey::other)},
        {"a key sequence the description does not name", unnamedKeySequence(), special(SpecialKey::other)},
        {"the window size changed", {KEY_CODE_YES, KEY_RESIZE}, std::nullopt},
        {"no input", {ERR, 0}, std::nullopt},
        {"letter", {OK, 'y'}, ch('y')},
        {"capital", {OK, 'N'}, ch('N')},
        {"digit", {OK, '7'}, ch('7')},
        {"blank", {OK, ' '}, ch(' ')},
        {"tilde", {OK, '~'}, ch('~')},
        {"e acute has a code page 437 form", {OK, 0xE9}, ch(130)},
        {"double vertical line", {OK, 0x2551}, ch(186)},
        {"euro sign has none", {OK, 0x20AC}, special(SpecialKey::other)},
        {"emoji has none", {OK, 0x1F600}, special(SpecialKey::other)},
        {"C1 control", {OK, 0x85}, special(SpecialKey::other)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(decodeTerminalInput(c.input), c.key);
    }
}

TEST(DecodeTerminalInput, NoControlByteBecomesACharacter) {
    for (unsigned byte = 0; byte < 32; ++byte) {
        SCOPED_TRACE(byte);
        const std::optional<Key> key = decodeTerminalInput({OK, byte});
        ASSERT_TRUE(key.has_value());
        EXPECT_NE(key->kind, Key::Kind::character);
    }
    for (unsigned code = 0x80; code < 0xA0; ++code) {
        const std::optional<Key> key = decodeTerminalInput({OK, code});
        ASSERT_TRUE(key.has_value());
        EXPECT_NE(key->kind, Key::Kind::character) << code;
    }
}

TEST(KeysOfTypedBytes, ReadsUtf8AndKeepsBrokenBytesOffTheScreen) {
    EXPECT_EQ(keysOfTypedBytes("ab\r"), (std::vector<Key>{ch('a'), ch('b'), special(SpecialKey::enter)}));
    EXPECT_EQ(keysOfTypedBytes("\xC3\xA9"), std::vector<Key>{ch(130)});
    // A lone continuation byte, a cut-off sequence, an overlong form: none is a character.
    EXPECT_EQ(keysOfTypedBytes("\x80x"), (std::vector<Key>{special(SpecialKey::other), ch('x')}));
    EXPECT_EQ(keysOfTypedBytes("\xE2\x95"), (std::vector<Key>{special(SpecialKey::other)}));
    EXPECT_EQ(keysOfTypedBytes("\xC0\xB1"),
              (std::vector<Key>{special(SpecialKey::other), special(SpecialKey::other)}));
    EXPECT_EQ(keysOfTypedBytes("\x03"), std::vector<Key>{Key::breakKey()});
}

TEST(KeysOfTypedBytes, OnlyTheShortestFormOfACharacterIsThatCharacter) {
    const Key other = special(SpecialKey::other);
    struct Case {
        const char* what;
        std::string_view bytes;
        std::vector<Key> keys;
    };
    const Case cases[] = {
        {"overlong '/' in three bytes", "\xE0\x80\xAF", {other, other, other}},
        {"overlong '/' in four bytes", "\xF0\x80\x80\xAF", {other, other, other, other}},
        {"overlong carriage return", "\xE0\x80\x8D", {other, other, other}},
        {"overlong Ctrl+C", "\xF0\x80\x80\x83", {other, other, other, other}},
        {"overlong NUL", "\xC0\x80", {other, other}},
        {"overlong double vertical line", "\xF0\x82\x95\x91", {other, other, other, other}},
        {"a surrogate", "\xED\xA0\x80", {other, other, other}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {other, other, other, other}},
        {"a byte that begins nothing", "\xF8y", {other, ch('y')}},
        {"the shortest forms at the edges",
         "\xE0\xA0\x80\xED\x9F\xBF\xF4\x8F\xBF\xBF",
         {other, other, other}},
        {"a character cut off by the next one", "\xE2\x95\xE2\x95\x91", {other, ch(186)}},
        {"a character cut off by a letter", "\xE2\x95y", {other, ch('y')}},
        {"a character cut off by Enter", "\xC3\r", {other, special(SpecialKey::enter)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysOfTypedBytes(c.bytes), c.keys);
    }
}

// The keys that come of the inputs taken in turn by one reader, without the end of the input.
std::vector<Key> keysTaken(TypedCharacters& characters, const std::vector<TerminalInput>& inputs) {
    std::vector<Key> keys;
    for (const TerminalInput& input : inputs) {
        for (const TerminalInput& character : characters.take(input)) {
            if (const std::optional<Key> key = decodeTerminalInput(character)) keys.push_back(*key);
        }
    }
    return keys;
}

std::vector<TerminalInput> bytes(std::string_view text) {
    std::vector<TerminalInput> inputs;
    for (const char byte : text) inputs.push_back({OK, static_cast<unsigned char>(byte)});
    return inputs;
}

TEST(TypedCharacters, EachBrokenSequenceIsOneKeyAndTakesNothingAfterIt) {
    const Key other = special(SpecialKey::other);
    struct Case {
        const char* what;
        std::vector<TerminalInput> inputs;
        std::vector<Key> keys;
    };
    std::vector<TerminalInput> cutByAKey = bytes("\xE2\x82");
    cutByAKey.push_back({KEY_CODE_YES, KEY_UP});
    const Case cases[] = {
        {"a lone FF, then Ctrl+C", bytes("\xFF\x03"), {other, Key::breakKey()}},
        {"a lone C3, then keys",
         bytes("\xC3"
               "12\r"),
         {other, ch('1'), ch('2'), special(SpecialKey::enter)}},
        {"E2 82 cut off, then Ctrl+C", bytes("\xE2\x82\x03"), {other, Key::breakKey()}},
        {"E2 82 cut off by the start of a whole character", bytes("\xE2\x82\xC3\xA9"), {other, ch(130)}},
        {"broken sequences one after another", bytes("\xFF\xC3\xE2\x82y"), {other, other, other, ch('y')}},
        {"a continuation byte alone", bytes("\x80\x80y"), {other, other, ch('y')}},
        {"a character cut off by a key code", cutByAKey, {other, special(SpecialKey::up)}},
        {"a whole character between broken ones", bytes("\xFF\xE2\x95\x91\xFF"), {other, ch(186), other}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypedCharacters characters;
        EXPECT_EQ(keysTaken(characters, c.inputs), c.keys);
        EXPECT_EQ(characters.finish(), std::vector<TerminalInput>{}) << "something was left unread";
    }
}

TEST(TypedCharacters, ACharacterSplitBetweenReadsIsOneCharacter) {
    TypedCharacters characters;
    EXPECT_EQ(keysTaken(characters, bytes("\xE2\x95")), std::vector<Key>{});
    EXPECT_EQ(keysTaken(characters, bytes("\x91")), std::vector<Key>{ch(186)});
    EXPECT_EQ(keysTaken(characters, bytes("\xC3")), std::vector<Key>{});
    ASSERT_EQ(characters.finish().size(), 1U) << "the unfinished character is one broken sequence";
    EXPECT_EQ(characters.finish(), std::vector<TerminalInput>{});
}

} // namespace
} // namespace barnvent
