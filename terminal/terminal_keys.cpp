#include "terminal/terminal_keys.h"

#include "console/cp437.h"

#include <cstddef>
#include <cstdint>
#include <curses.h>

namespace barnvent {

namespace {

constexpr unsigned ctrlC = 3;
constexpr unsigned backspaceByte = 8;
constexpr unsigned tabByte = 9;
constexpr unsigned lineFeed = 10;
constexpr unsigned carriageReturn = 13;
constexpr unsigned escapeByte = 27;
constexpr unsigned deleteByte = 127;
constexpr unsigned firstPrintable = 32;
constexpr int functionKeys = 12;
// What a malformed sequence stands for: a character without a code page 437 form.
constexpr TerminalInput malformed{OK, 0xFFFD};

Key decodeCharacter(unsigned ch) {
    switch (ch) {
    case ctrlC:
        return Key::breakKey();
    case carriageReturn:
    case lineFeed:
        return Key::of(SpecialKey::enter);
    case backspaceByte:
    case deleteByte:
        return Key::of(SpecialKey::backspace);
    case tabByte:
        return Key::of(SpecialKey::tab);
    case escapeByte:
        return Key::of(SpecialKey::escape);
    default:
        break;
    }
    if (ch < firstPrintable) return Key::of(SpecialKey::other);
    const std::uint8_t cp437 = unicodeToCp437(static_cast<char32_t>(ch));
    return cp437 == 0 ? Key::of(SpecialKey::other) : Key::character(cp437);
}

std::optional<Key> decodeKeyCode(unsigned code) {
    const int key = static_cast<int>(code);
    if (key == KEY_RESIZE) return std::nullopt;
    if (key >= KEY_F(1) && key <= KEY_F(functionKeys)) {
        return Key::of(static_cast<SpecialKey>(static_cast<int>(SpecialKey::f1) + key - KEY_F(1)));
    }
    switch (key) {
    case KEY_BREAK:
        return Key::breakKey();
    case KEY_ENTER:
        return Key::of(SpecialKey::enter);
    case KEY_BACKSPACE:
        return Key::of(SpecialKey::backspace);
    case KEY_UP:
        return Key::of(SpecialKey::up);
    case KEY_DOWN:
        return Key::of(SpecialKey::down);
    case KEY_LEFT:
        return Key::of(SpecialKey::left);
    case KEY_RIGHT:
        return Key::of(SpecialKey::right);
    case KEY_HOME:
        return Key::of(SpecialKey::home);
    case KEY_END:
        return Key::of(SpecialKey::end);
    case KEY_PPAGE:
        return Key::of(SpecialKey::pageUp);
    case KEY_NPAGE:
        return Key::of(SpecialKey::pageDown);
    case KEY_IC:
        return Key::of(SpecialKey::insert);
    case KEY_DC:
        return Key::of(SpecialKey::deleteKey);
    default:
        return Key::of(SpecialKey::other);
    }
}

} // namespace

TerminalInput unnamedKeySequence() {
    // No key ncurses decodes has this code; as any code without a key of its own it is "other".
    return {KEY_CODE_YES, static_cast<unsigned>(KEY_MAX)};
}

std::vector<TerminalInput> TypedCharacters::take(TerminalInput input) {
    std::vector<TerminalInput> out;
    if (input.result != OK) {
        out = finish();
        out.push_back(input);
        return out;
    }
    const auto byte = static_cast<unsigned char>(input.value);
    Utf8Step step = utf8_.take(byte);
    if (step.status == Utf8Status::badContinuation) {
        // The character begun is broken off; the byte that broke it begins what follows.
        out.push_back(malformed);
        step = utf8_.take(byte);
    }
    if (step.status == Utf8Status::character) out.push_back({OK, static_cast<unsigned>(step.code)});
    if (step.status == Utf8Status::badLead) out.push_back(malformed);
    return out;
}

std::vector<TerminalInput> TypedCharacters::finish() {
    if (!utf8_.insideCharacter()) return {};
    utf8_.reset();
    return {malformed};
}

std::vector<Key> keysOfTypedBytes(std::string_view bytes) {
    TypedCharacters characters;
    std::vector<Key> keys;
    const auto add = [&keys](const std::vector<TerminalInput>& inputs) {
        for (const TerminalInput& input : inputs) {
            if (const std::optional<Key> key = decodeTerminalInput(input)) keys.push_back(*key);
        }
    };
    for (const char byte : bytes) add(characters.take({OK, static_cast<unsigned char>(byte)}));
    add(characters.finish());
    return keys;
}

std::optional<Key> decodeTerminalInput(TerminalInput input) {
    if (input.result == KEY_CODE_YES) return decodeKeyCode(input.value);
    if (input.result == OK) return decodeCharacter(input.value);
    return std::nullopt;
}

} // namespace barnvent
