#include "device/key_script.h"

#include "console/cp437.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace barnvent {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

const std::array<NamedKey, 29> namedKeys{{
    {"Enter", Key::of(SpecialKey::enter)},
    {"Bksp", Key::of(SpecialKey::backspace)},
    {"Esc", Key::of(SpecialKey::escape)},
    {"Tab", Key::of(SpecialKey::tab)},
    {"Up", Key::of(SpecialKey::up)},
    {"Down", Key::of(SpecialKey::down)},
    {"Left", Key::of(SpecialKey::left)},
    {"Right", Key::of(SpecialKey::right)},
    {"Home", Key::of(SpecialKey::home)},
    {"End", Key::of(SpecialKey::end)},
    {"PgUp", Key::of(SpecialKey::pageUp)},
    {"PgDn", Key::of(SpecialKey::pageDown)},
    {"Ins", Key::of(SpecialKey::insert)},
    {"Del", Key::of(SpecialKey::deleteKey)},
    {"F1", Key::of(SpecialKey::f1)},
    {"F2", Key::of(SpecialKey::f2)},
    {"F3", Key::of(SpecialKey::f3)},
    {"F4", Key::of(SpecialKey::f4)},
    {"F5", Key::of(SpecialKey::f5)},
    {"F6", Key::of(SpecialKey::f6)},
    {"F7", Key::of(SpecialKey::f7)},
    {"F8", Key::of(SpecialKey::f8)},
    {"F9", Key::of(SpecialKey::f9)},
    {"F10", Key::of(SpecialKey::f10)},
    {"F11", Key::of(SpecialKey::f11)},
    {"F12", Key::of(SpecialKey::f12)},
    {"Break", Key::breakKey()},
    {"Other", Key::of(SpecialKey::other)},
    {"{", Key::character('{')},
}};

// No name is longer than this; a brace followed by more is no name at all.
constexpr std::size_t longestName = 5;

constexpr unsigned char lineFeed = '\n';
constexpr unsigned char carriageReturn = '\r';
constexpr unsigned char deleteByte = 127;

bool isControl(unsigned char byte) {
    return byte < ' ' || byte == deleteByte;
}

std::string hexByte(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
    return text;
}

[[noreturn]] void faultAt(std::size_t line, std::size_t column, const std::string& what) {
    throw KeyScriptError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
}

} // namespace

void KeyScriptParser::feed(std::string_view bytes, std::vector<Key>& keys) {
    for (const char byte : bytes) take(static_cast<unsigned char>(byte), keys);
}

void KeyScriptParser::take(unsigned char byte, std::vector<Key>& keys) {
    if (bytes_ >= limits_.maxBytes) {
        throw KeyScriptTooLong("longer than " + std::to_string(limits_.maxBytes) + " bytes");
    }
    ++bytes_;
    if (state_ == State::name) {
        takeInName(byte, keys);
        return;
    }
    // The later bytes of a character belong to the column its first byte began.
    if (character_.insideCharacter()) {
        takeInCharacter(byte, keys);
        return;
    }
    ++column_;
    if (byte == lineFeed) {
        ++line_;
        column_ = 0;
        return;
    }
    if (byte == carriageReturn) return;
    if (byte == '{') {
        state_ = State::name;
        name_.clear();
        nameLine_ = line_;
        nameColumn_ = column_;
        return;
    }
    if (isControl(byte)) {
        fault("control character " + hexByte(byte) + "; write named keys in braces, like {Enter}");
    }
    takeInCharacter(byte, keys);
}

void KeyScriptParser::takeInName(unsigned char byte, std::vector<Key>& keys) {
    ++column_;
    if (byte == '}') {
        // "{{}" is the brace key; any other name ends at the first closing brace.
        for (const NamedKey& named : namedKeys) {
            if (!name_.empty() && named.name == name_) {
                state_ = State::between;
                addKey(named.key, keys);
                return;
            }
        }
        faultAt(nameLine_, nameColumn_, "unknown key name {" + name_ + "}");
    }
    const bool brace = name_.empty() && byte == '{';
    const bool letterOrDigit =
        (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9');
    if (!(brace || (letterOrDigit && name_ != "{" && name_.size() < longestName))) {
        faultAt(nameLine_, nameColumn_, "unknown key name {" + name_ + "...");
    }
    name_ += static_cast<char>(byte);
}

void KeyScriptParser::takeInCharacter(unsigned char byte, std::vector<Key>& keys) {
    const Utf8Step step = character_.take(byte);
    switch (step.status) {
    case Utf8Status::needsMore:
        return;
    case Utf8Status::badLead:
        fault("byte " + hexByte(byte) + " is not UTF-8");
    case Utf8Status::badContinuation:
        fault("the character is not UTF-8 (byte " + hexByte(byte) + ")");
    case Utf8Status::character:
        break;
    }
    if (step.code < 0x80) {
        addKey(Key::character(static_cast<std::uint8_t>(step.code)), keys);
        return;
    }
    const std::uint8_t cp437 = unicodeToCp437(step.code);
    if (cp437 == 0) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(step.code));
        fault(std::string("character ") + code + " has no key on the PC keyboard");
    }
    addKey(Key::character(cp437), keys);
}

void KeyScriptParser::addKey(Key key, std::vector<Key>& keys) {
    if (keysTaken_ >= limits_.maxKeys) {
        throw KeyScriptTooLong("more than " + std::to_string(limits_.maxKeys) + " keys");
    }
    ++keysTaken_;
    keys.push_back(key);
}

void KeyScriptParser::finish() const {
    if (state_ == State::name) faultAt(nameLine_, nameColumn_, "unclosed '{'");
    if (character_.insideCharacter()) fault("the script ends inside a UTF-8 character");
}

void KeyScriptParser::fault(const std::string& what) const {
    faultAt(line_, column_, what);
}

std::vector<Key> parseKeyScript(std::string_view script) {
    std::vector<Key> keys;
    KeyScriptParser parser;
    parser.feed(script, keys);
    parser.finish();
    return keys;
}

std::string keyScriptText(const Key& key) {
    if (key.kind == Key::Kind::character && key.ch == '{') return "{{}";
    // Character codes below the blank never come from a keyboard as characters: they arrive as
    // named keys. Anything without a script form of its own is written as the key it acts as.
    if (key.kind == Key::Kind::character && !isControl(key.ch)) return utf8(cp437ToUnicode(key.ch));
    for (const NamedKey& named : namedKeys) {
        if (named.key == key) {
            std::string text;
            text.reserve(named.name.size() + 2);
            text += '{';
            text += named.name;
            text += '}';
            return text;
        }
    }
    return "{Other}";
}

std::string keyRecordText(const Key& key) {
    std::string text = keyScriptText(key);
    if (key == Key::of(SpecialKey::enter)) text += '\n';
    return text;
}

std::string keyScriptNames() {
    std::string names;
    for (const NamedKey& named : namedKeys) {
        if (!names.empty()) names += ' ';
        names += '{';
        names += named.name;
        names += '}';
    }
    return names;
}

} // namespace barnvent
