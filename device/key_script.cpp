#include "device/key_script.h"

#include "console/cp437.h"

#include <array>
#include <utility>

namespace barnvent {

namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

const std::array<NamedKey, 28> namedKeys{{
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
    {"{", Key::character('{')},
}};

// Decodes one UTF-8 character starting at `at`; returns 0 for a malformed sequence.
char32_t decodeUtf8(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t ch = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        ch = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        ch = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        ch = lead & 0x07;
    } else {
        return 0;
    }
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0;
        ch = (ch << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return ch;
}

} // namespace

std::vector<Key> parseKeyScript(std::string_view script) {
    std::vector<Key> keys;
    std::size_t at = 0;
    while (at < script.size()) {
        const char c = script[at];
        if (c == '\n' || c == '\r') {
            ++at;
            continue;
        }
        if (c == '{') {
            // "{{}" is a brace of its own; any other name ends at the first closing brace.
            const std::size_t close = script.substr(at, 3) == "{{}" ? at + 2 : script.find('}', at + 1);
            if (close == std::string_view::npos) {
                throw KeyScriptError("unclosed '{' at character " + std::to_string(at + 1));
            }
            const std::string_view name = script.substr(at + 1, close - at - 1);
            bool known = false;
            for (const NamedKey& named : namedKeys) {
                if (named.name == name) {
                    keys.push_back(named.key);
                    known = true;
                    break;
                }
            }
            if (!known) {
                std::string shown;
                for (char n : name) shown += (static_cast<unsigned char>(n) < ' ') ? '?' : n;
                throw KeyScriptError("unknown key name {" + shown + "} at character " +
                                     std::to_string(at + 1));
            }
            at = close + 1;
            continue;
        }
        if (static_cast<unsigned char>(c) < ' ' || c == 127) {
            throw KeyScriptError("control character in the script at character " + std::to_string(at + 1) +
                                 "; write named keys in braces, like {Enter}");
        }
        const std::size_t start = at;
        const char32_t ch = decodeUtf8(script, at);
        const std::uint8_t cp437 = unicodeToCp437(ch);
        if (cp437 == 0) {
            throw KeyScriptError("character at " + std::to_string(start + 1) +
                                 " has no key on this keyboard");
        }
        keys.push_back(Key::character(cp437));
    }
    return keys;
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
