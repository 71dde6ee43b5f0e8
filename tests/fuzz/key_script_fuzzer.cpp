// Key scripts, as barnvent --keys and barnvent-render read them, from any bytes. Whatever the
// script, it must hold:
// - it gives keys or a KeyScriptError, nothing else;
// - read in pieces (as from a pipe) it gives the same keys, or fails with the same message;
// - a fault names a line and a column inside the script, in plain printable text;
// - every character key is one a screen can show: never a control code;
// - a script taken is its keys and line breaks: without its line breaks, it is its keys written
//   back byte for byte;
// - its keys written back as a script, or as a key record, read back as the same keys;
// - its bounds are exact: a reader allowing its bytes and keys takes it, one allowing a byte or a
//   key fewer stops with KeyScriptTooLong.
// And any keys at all, written as a script, read back as themselves, or as {Other} where the
// script has no form for them.
//
// The input is the script. Its first byte also sets the size of the pieces it is read in, and
// its bytes read as keys (a byte is that character; 0xFF and the next byte a key without a
// character, or Break) give the keys written as a script.

#include "console/key.h"
#include "device/key_script.h"
#include "tests/fuzz/fuzz_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace barnvent {
namespace {

constexpr unsigned char mark = 0xFF;
constexpr std::size_t mostPieceBytes = 8;

struct Reading {
    std::vector<Key> keys;
    std::optional<std::string> fault;
    bool tooLong = false;

    bool operator==(const Reading&) const = default;
};

Reading readInPieces(std::string_view script, std::size_t pieceBytes, KeyScriptLimits limits = {}) {
    Reading reading;
    KeyScriptParser parser(limits);
    try {
        for (std::size_t at = 0; at < script.size(); at += pieceBytes)
            parser.feed(script.substr(at, pieceBytes), reading.keys);
        parser.finish();
    } catch (const KeyScriptTooLong& tooLong) {
        reading.fault = tooLong.what();
        reading.tooLong = true;
    } catch (const KeyScriptError& error) {
        reading.fault = error.what();
    }
    if (reading.fault) reading.keys.clear();
    return reading;
}

Reading readWhole(std::string_view script) {
    Reading reading;
    try {
        reading.keys = parseKeyScript(script);
    } catch (const KeyScriptError& error) {
        reading.fault = error.what();
    }
    return reading;
}

// The number a fault message gives after `label` ("line 3, column 14: ..."), if it does.
std::optional<std::size_t> numberAfter(std::string_view message, std::string_view label) {
    const std::size_t at = message.find(label);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t number = 0;
    std::size_t digits = 0;
    for (std::size_t i = at + label.size(); i < message.size() && message[i] >= '0' && message[i] <= '9';
         ++i) {
        number = number * 10 + static_cast<std::size_t>(message[i] - '0');
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    return number;
}

void requireFaultInside(std::string_view script, std::string_view message) {
    for (const char c : message)
        require(c >= ' ' && c <= '~', "a fault message holds a byte that is not plain text");
    require(message.starts_with("line "), "a fault message does not begin with its line");
    const std::optional<std::size_t> line = numberAfter(message, "line ");
    const std::optional<std::size_t> column = numberAfter(message, ", column ");
    require(line && column, "a fault message does not name its line and column");
    // The bytes of the line named, without its line break.
    std::size_t start = 0;
    for (std::size_t n = 1; n < *line; ++n) {
        const std::size_t lineFeed = script.find('\n', start);
        require(lineFeed != std::string_view::npos, "a fault names a line past the script's last");
        start = lineFeed + 1;
    }
    const std::size_t end = std::min(script.find('\n', start), script.size());
    require(*column >= 1 && *column <= end - start, "a fault names a column outside its line");
}

void requireShowable(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        if (key.kind != Key::Kind::character) continue;
        require(key.ch >= ' ' && key.ch != 127, "a script gave a character key that is a control code");
    }
}

template <typename Writer>
std::string written(const std::vector<Key>& keys, Writer writer) {
    std::string text;
    for (const Key& key : keys) text += writer(key);
    return text;
}

void requireRoundTrip(const std::vector<Key>& keys, const std::vector<Key>& expected) {
    const Reading script = readWhole(written(keys, keyScriptText));
    require(!script.fault && script.keys == expected, "keys written as a script read back otherwise");
    const Reading record = readWhole(written(keys, keyRecordText));
    require(!record.fault && record.keys == expected, "keys written as a key record read back otherwise");
}

void requireScriptIsItsKeys(std::string_view script, const std::vector<Key>& keys) {
    std::string withoutLineBreaks;
    for (const char c : script) {
        if (c != '\n' && c != '\r') withoutLineBreaks += c;
    }
    require(withoutLineBreaks == written(keys, keyScriptText),
            "a script taken holds more or less than its keys");
}

void requireExactBounds(std::string_view script, std::size_t keyCount) {
    require(readInPieces(script, script.size() + 1, {script.size(), keyCount}).fault == std::nullopt,
            "a script within its bounds was refused");
    if (!script.empty()) {
        require(readInPieces(script, mostPieceBytes, {script.size() - 1, keyCount}).tooLong,
                "a script a byte longer than its bound was not stopped as too long");
    }
    if (keyCount > 0) {
        require(readInPieces(script, mostPieceBytes, {script.size(), keyCount - 1}).tooLong,
                "a script a key past its bound was not stopped as too long");
    }
}

// What a key is once written as a script and read back: itself, or {Other} where the script has
// no form for it (a control code as a character, a key that is no key).
Key asScriptKeeps(const Key& key) {
    const bool controlCharacter = key.kind == Key::Kind::character && (key.ch < ' ' || key.ch == 127);
    const bool noKey = key.kind == Key::Kind::special && key.special == SpecialKey::none;
    return controlCharacter || noKey ? Key::of(SpecialKey::other) : key;
}

std::vector<Key> keysOf(const std::uint8_t* data, std::size_t size) {
    constexpr int specialKeys = static_cast<int>(SpecialKey::other) + 1;
    std::vector<Key> keys;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] != mark || i + 1 == size) {
            keys.push_back(Key::character(data[i]));
            continue;
        }
        const int which = data[++i] % (specialKeys + 1);
        keys.push_back(which == specialKeys ? Key::breakKey() : Key::of(static_cast<SpecialKey>(which)));
    }
    return keys;
}

} // namespace
} // namespace barnvent

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace barnvent;
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    const Reading whole = readWhole(script);
    const std::size_t pieceBytes = size == 0 ? 1 : 1 + data[0] % mostPieceBytes;
    require(readInPieces(script, pieceBytes) == whole,
            "the script read in pieces differs from it read whole");
    if (whole.fault) {
        requireFaultInside(script, *whole.fault);
    } else {
        requireShowable(whole.keys);
        requireScriptIsItsKeys(script, whole.keys);
        requireRoundTrip(whole.keys, whole.keys);
        requireExactBounds(script, whole.keys.size());
    }
    const std::vector<Key> keys = keysOf(data, size);
    std::vector<Key> kept;
    kept.reserve(keys.size());
    for (const Key& key : keys) kept.push_back(asScriptKeeps(key));
    requireRoundTrip(keys, kept);
    return 0;
}
