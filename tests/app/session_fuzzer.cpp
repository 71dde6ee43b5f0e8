#include "session_fuzzer.h"

#include "console/cp437.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace barnvent {

namespace {

char lowerLetter(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

void typeText(std::vector<Key>& keys, std::string_view text) {
    for (char c : text) keys.push_back(Key::character(static_cast<std::uint8_t>(c)));
}

template <typename T, std::size_t N>
const T& pick(std::mt19937_64& random, const std::array<T, N>& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

// A path to the first graph with a random animal kind, so most sessions reach the deep screens.
void appendPathToGraph(std::mt19937_64& random, std::vector<Key>& keys) {
    static constexpr std::array<std::string_view, 4> herds{"annn", "b{Enter}qqq", "Cnnn", "dnn"};
    typeText(keys, "xxnx");
    typeText(keys, "1000\r120\r1.5\rn");
    typeText(keys, "20\r75\r3000\rn");
    typeText(keys, pick(random, herds));
    for (Key& key : keys) {
        if (key.kind == Key::Kind::character && key.ch == '\r') key = Key::of(SpecialKey::enter);
    }
}

std::string randomNumber(std::mt19937_64& random) {
    static constexpr std::array<std::string_view, 16> numbers{
        "0",   "1",    "-1",    "20",    "75",   "3000", "1e3",   "-273.15",
        "1e9", "-1e9", "1e300", "0.001", "12.5", "-0",   "99999", "1E-300"};
    return std::string(pick(random, numbers));
}

std::string randomDigits(std::mt19937_64& random, int length) {
    std::string text;
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < length; ++i) text += static_cast<char>('0' + digit(random));
    return text;
}

// Pasted text: numbers and blanks with line ends, thousands of keys in one go.
void appendPaste(std::mt19937_64& random, std::vector<Key>& keys) {
    const int length = std::uniform_int_distribution<int>(500, 4000)(random);
    for (int i = 0; i < length; ++i) {
        const int what = std::uniform_int_distribution<int>(0, 9)(random);
        if (what < 6) {
            keys.push_back(Key::character(static_cast<std::uint8_t>('0' + what)));
        } else if (what < 8) {
            keys.push_back(Key::character(' '));
        } else if (what < 9) {
            keys.push_back(Key::character('.'));
        } else {
            keys.push_back(Key::of(SpecialKey::enter));
        }
    }
}

// Letters typed one after another echo side by side (keys without a character write nothing in
// between), so they must not spell nan or inf on the screen by themselves.
void dropSpelledWords(std::vector<Key>& keys) {
    std::vector<std::size_t>
        typed; // the character keys the line shows: since Enter or Esc, less those Backspace took back
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Key& key = keys[i];
        if (key.kind != Key::Kind::character) {
            if (key.special == SpecialKey::enter || key.special == SpecialKey::escape) typed.clear();
            if (key.special == SpecialKey::backspace && !typed.empty()) typed.pop_back();
            continue;
        }
        typed.push_back(i);
        if (typed.size() < 3) continue;
        const std::size_t n = typed.size();
        const std::string word{lowerLetter(static_cast<char>(keys[typed[n - 3]].ch)),
                               lowerLetter(static_cast<char>(keys[typed[n - 2]].ch)),
                               lowerLetter(static_cast<char>(key.ch))};
        if (word == "nan" || word == "inf") keys[i] = Key::character('7');
    }
}

} // namespace

std::vector<Key> randomSession(std::mt19937_64& random, std::size_t maxKeys) {
    std::vector<Key> keys;
    if (std::bernoulli_distribution(0.6)(random)) appendPathToGraph(random, keys);
    static constexpr std::array<char, 38> letters{
        'o', 'i', 'a', 'b', 'e', 'n', 'q', 'y', 'O', 'I', 'A', 'B', 'E', 'N', 'Q', 'Y', 'c', 'd', 'f',
        'g', 'h', 's', 'u', 'p', 't', 'C', 'D', 'F', 'G', 'H', 'S', 'U', 'P', 'T', 'x', 'z', '?', '~'};
    static constexpr std::array<SpecialKey, 12> specials{
        SpecialKey::f1,     SpecialKey::f10,       SpecialKey::up,   SpecialKey::down,
        SpecialKey::left,   SpecialKey::right,     SpecialKey::home, SpecialKey::end,
        SpecialKey::pageUp, SpecialKey::deleteKey, SpecialKey::tab,  SpecialKey::insert};
    static constexpr std::array<std::string_view, 8> badTokens{"1,5",   "5.",  ".5",    "1e",
                                                               "12abc", "--3", "1e999", "x"};
    std::discrete_distribution<int> action({30, 22, 16, 6, 4, 4, 6, 3, 3, 1, 1, 0.3});
    while (keys.size() < maxKeys) {
        switch (action(random)) {
        case 0:
            keys.push_back(Key::character(static_cast<std::uint8_t>(pick(random, letters))));
            break;
        case 1:
            typeText(keys, randomNumber(random));
            break;
        case 2:
            keys.push_back(Key::of(SpecialKey::enter));
            break;
        case 3:
            keys.push_back(Key::character(' '));
            break;
        case 4:
            keys.push_back(Key::of(SpecialKey::backspace));
            break;
        case 5:
            keys.push_back(Key::of(SpecialKey::escape));
            break;
        case 6:
            keys.push_back(Key::of(pick(random, specials)));
            break;
        case 7:
            typeText(keys, pick(random, badTokens));
            break;
        case 8:
            typeText(keys, randomDigits(random, std::uniform_int_distribution<int>(1, 12)(random)));
            break;
        case 9:
            typeText(keys, randomDigits(random, 200));
            break;
        case 10:
            appendPaste(random, keys);
            break;
        default:
            keys.push_back(Key::breakKey());
            break;
        }
    }
    if (keys.size() > maxKeys) keys.resize(maxKeys);
    dropSpelledWords(keys);
    return keys;
}

namespace {

bool spells(const std::string& text, std::size_t at, std::string_view word) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (lowerLetter(text[at + i]) != word[i]) return false;
    }
    return true;
}

std::string checkRowText(const std::string& row, int rowNumber) {
    for (std::size_t at = 0; at + 3 <= row.size(); ++at) {
        if (spells(row, at, "nan") || spells(row, at, "inf")) {
            return "row " + std::to_string(rowNumber) + " shows nan or inf: " + row;
        }
    }
    return {};
}

std::string checkFrame(const PresentedFrame& frame) {
    if (frame.cursor.col < 1 || frame.cursor.col > 80 || frame.cursor.row < 1 || frame.cursor.row > 25) {
        return "cursor off the screen at " + std::to_string(frame.cursor.col) + "," +
               std::to_string(frame.cursor.row);
    }
    for (int row = 1; row <= 25; ++row) {
        std::string text;
        for (int col = 1; col <= 80; ++col) {
            const std::uint8_t ch =
                frame.isGraphics() ? frame.graphics().textAt(col, row) : frame.text().at(col, row).ch;
            if (frame.isGraphics() && ch == 0) {
                text += ' '; // a cell without text
                continue;
            }
            if (ch < ' ' || ch == 127) {
                return "control byte " + std::to_string(ch) + " at " + std::to_string(col) + "," +
                       std::to_string(row);
            }
            text += static_cast<char>(ch);
        }
        if (std::string failure = checkRowText(text, row); !failure.empty()) return failure;
    }
    return {};
}

} // namespace

FuzzOutcome runFuzzSession(const std::vector<Key>& keys) {
    FuzzOutcome outcome;
    ScriptedRun run(keys);
    run.device().setFrameLimit(0);
    run.device().onPresent([&outcome](const PresentedFrame& frame) {
        ++outcome.frames;
        if (outcome.failure.empty()) outcome.failure = checkFrame(frame);
    });
    outcome.result = run.run();
    if (outcome.failure.empty() && outcome.result.ended && outcome.result.exitCode != 0 &&
        outcome.result.exitCode != 255) {
        outcome.failure = "ended with exit code " + std::to_string(outcome.result.exitCode);
    }
    return outcome;
}

std::string describeKeys(const std::vector<Key>& keys) {
    static constexpr std::array<std::pair<SpecialKey, std::string_view>, 16> names{{
        {SpecialKey::enter, "{Enter}"},
        {SpecialKey::backspace, "{Bksp}"},
        {SpecialKey::escape, "{Esc}"},
        {SpecialKey::tab, "{Tab}"},
        {SpecialKey::up, "{Up}"},
        {SpecialKey::down, "{Down}"},
        {SpecialKey::left, "{Left}"},
        {SpecialKey::right, "{Right}"},
        {SpecialKey::home, "{Home}"},
        {SpecialKey::end, "{End}"},
        {SpecialKey::pageUp, "{PgUp}"},
        {SpecialKey::deleteKey, "{Del}"},
        {SpecialKey::insert, "{Ins}"},
        {SpecialKey::f1, "{F1}"},
        {SpecialKey::f10, "{F10}"},
        {SpecialKey::pageDown, "{PgDn}"},
    }};
    std::string text;
    for (const Key& key : keys) {
        if (key.kind == Key::Kind::breakKey) {
            text += "{Break}";
        } else if (key.kind == Key::Kind::character) {
            if (key.ch == '{') {
                text += "{{}";
            } else {
                text += utf8(cp437ToUnicode(key.ch));
            }
        } else {
            const auto* name = std::find_if(names.begin(), names.end(),
                                            [&key](const auto& entry) { return entry.first == key.special; });
            text += name != names.end() ? std::string(name->second) : std::string("{F2}");
        }
    }
    return text;
}

} // namespace barnvent
