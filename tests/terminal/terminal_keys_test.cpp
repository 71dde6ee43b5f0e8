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
    EXPECT_EQ(keysOfTypedBytes("\xE2\x95"),
              (std::vector<Key>{special(SpecialKey::other), special(SpecialKey::other)}));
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
        {"a character cut off by the next one", "\xE2\x95\xE2\x95\x91", {other, other, ch(186)}},
        {"a character cut off by a letter", "\xE2\x95y", {other, other, ch('y')}},
        {"a character cut off by Enter", "\xC3\r", {other, special(SpecialKey::enter)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keysOfTypedBytes(c.bytes), c.keys);
    }
}

} // namespace
} // namespace barnvent
