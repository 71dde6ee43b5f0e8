// TypedCharacters against a reading of the same bytes by Unicode's table of well-formed UTF-8
// (table 3-7 of the standard), written here from the table and not from the decoder: every byte
// typed belongs to exactly one character, the characters come in the order typed, each as soon as
// its last byte (or the byte that broke it) is there, and a malformed stretch is one character
// standing for the longest start of a well-formed sequence it holds. Whatever the bytes, no key
// made of them is a character code below the blank.
//
// The input: the bytes typed, but for 0xFF, which with the byte after it stands for a key code
// ncurses decoded (KEY_MIN + that byte); 0xFF 0xFF is the byte 0xFF itself.

#include "console/key.h"
#include "terminal/terminal_keys.h"
#include "tests/fuzz/fuzz_check.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <curses.h>
#include <optional>
#include <string>
#include <vector>

namespace barnvent {
namespace {

constexpr unsigned replacement = 0xFFFD;
constexpr unsigned char keyCodeMark = 0xFF;

struct ByteRange {
    unsigned char low = 0;
    unsigned char high = 0;
    bool holds(unsigned char byte) const { return byte >= low && byte <= high; }
};

// One row of the table: the range of the first byte, the ranges of the bytes after it.
struct WellFormed {
    ByteRange first;
    std::size_t length = 1;
    std::array<ByteRange, 3> next{};
};

constexpr ByteRange tail{0x80, 0xBF};
constexpr std::array<WellFormed, 9> table{{
    {{0x00, 0x7F}, 1, {}},
    {{0xC2, 0xDF}, 2, {tail}},
    {{0xE0, 0xE0}, 3, {ByteRange{0xA0, 0xBF}, tail}},
    {{0xE1, 0xEC}, 3, {tail, tail}},
    {{0xED, 0xED}, 3, {ByteRange{0x80, 0x9F}, tail}},
    {{0xEE, 0xEF}, 3, {tail, tail}},
    {{0xF0, 0xF0}, 4, {ByteRange{0x90, 0xBF}, tail, tail}},
    {{0xF1, 0xF3}, 4, {tail, tail, tail}},
    {{0xF4, 0xF4}, 4, {ByteRange{0x80, 0x8F}, tail, tail}},
}};

// The reading by the table. It counts the bytes each character it gives stands for, so that the
// run can see that every byte was given out once.
class TableReading {
public:
    std::vector<TerminalInput> take(TerminalInput input) {
        std::vector<TerminalInput> out;
        if (input.result != OK) {
            breakOff(out);
            out.push_back(input);
            return out;
        }
        const auto byte = static_cast<unsigned char>(input.value);
        ++bytesTaken_;
        if (form_ != nullptr && !form_->next[pending_.size() - 1].holds(byte)) breakOff(out);
        if (form_ == nullptr) {
            begin(byte, out);
        } else {
            pending_.push_back(byte);
        }
        if (form_ != nullptr && pending_.size() == form_->length) {
            out.push_back({OK, codeOf(pending_)});
            bytesGiven_ += pending_.size();
            pending_.clear();
            form_ = nullptr;
        }
        return out;
    }

    std::vector<TerminalInput> finish() {
        std::vector<TerminalInput> out;
        breakOff(out);
        return out;
    }

    // Whether every byte taken is in one character given, and no byte in two.
    bool everyByteGiven() const { return bytesGiven_ == bytesTaken_; }

private:
    void begin(unsigned char byte, std::vector<TerminalInput>& out) {
        for (const WellFormed& row : table) {
            if (row.first.holds(byte)) {
                form_ = &row;
                pending_.push_back(byte);
                return;
            }
        }
        out.push_back({OK, replacement});
        ++bytesGiven_;
    }

    void breakOff(std::vector<TerminalInput>& out) {
        if (form_ == nullptr) return;
        out.push_back({OK, replacement});
        bytesGiven_ += pending_.size();
        pending_.clear();
        form_ = nullptr;
    }

    static unsigned codeOf(const std::vector<unsigned char>& bytes) {
        static constexpr std::array<unsigned, 5> firstBits{0, 0x7F, 0x1F, 0x0F, 0x07};
        unsigned code = bytes[0] & firstBits[bytes.size()];
        for (std::size_t i = 1; i < bytes.size(); ++i) code = (code << 6U) | (bytes[i] & 0x3FU);
        return code;
    }

    const WellFormed* form_ = nullptr;
    std::vector<unsigned char> pending_;
    std::size_t bytesTaken_ = 0;
    std::size_t bytesGiven_ = 0;
};

// The pieces of input the fuzzer's bytes stand for.
std::vector<TerminalInput> inputsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<TerminalInput> inputs;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == keyCodeMark && i + 1 < size) {
            ++i;
            if (data[i] == keyCodeMark) {
                inputs.push_back({OK, keyCodeMark});
            } else {
                inputs.push_back({KEY_CODE_YES, static_cast<unsigned>(KEY_MIN) + data[i]});
            }
        } else {
            inputs.push_back({OK, data[i]});
        }
    }
    return inputs;
}

void requireShowable(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
        if (key.kind != Key::Kind::character) continue;
        require(key.ch >= ' ' && key.ch != 127, "a typed byte became a key that is a control character");
    }
}

} // namespace
} // namespace barnvent

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace barnvent;
    TypedCharacters characters;
    TableReading reading;
    std::string typedBytes;
    for (const TerminalInput& input : inputsOf(data, size)) {
        if (input.result == OK) typedBytes += static_cast<char>(input.value);
        require(characters.take(input) == reading.take(input),
                "the characters of one input differ from the table's reading, or come later");
    }
    require(characters.finish() == reading.finish(), "a character left unfinished is not one malformed one");
    require(reading.everyByteGiven(), "the table's reading lost count of the bytes");

    // The same bytes read as keys in one piece, as the keys typed during the questions are.
    TableReading wholeReading;
    std::vector<TerminalInput> wholeCharacters;
    for (const char byte : typedBytes) {
        for (const TerminalInput& character : wholeReading.take({OK, static_cast<unsigned char>(byte)}))
            wholeCharacters.push_back(character);
    }
    for (const TerminalInput& character : wholeReading.finish()) wholeCharacters.push_back(character);
    std::vector<Key> expected;
    for (const TerminalInput& character : wholeCharacters) {
        if (const std::optional<Key> key = decodeTerminalInput(character)) expected.push_back(*key);
    }
    const std::vector<Key> keys = keysOfTypedBytes(typedBytes);
    require(keys == expected, "keysOfTypedBytes differs from the characters the bytes make");
    requireShowable(keys);
    return 0;
}
