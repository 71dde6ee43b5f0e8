#include "terminal/terminal_charset.h"

#include "console/cp437.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <functional>
#include <langinfo.h>
#include <string>
#include <utility>

namespace barnvent {

namespace {

constexpr char firstLineDrawingName = '+';
constexpr char lastLineDrawingName = '~';

// A character the screens show, its VT100 line-drawing letter (0: none) and its ASCII stand-in.
struct Stand {
    char32_t ch;
    char lineDrawing;
    char ascii;
};

constexpr Stand stands[] = {
    {U'\u2500', 'q', '-'},
    {U'\u2502', 'x', '|'},
    {U'\u250C', 'l', '+'},
    {U'\u2510', 'k', '+'},
    {U'\u2514', 'm', '+'},
    {U'\u2518', 'j', '+'},
    {U'\u251C', 't', '+'},
    {U'\u2524', 'u', '+'},
    {U'\u2534', 'v', '+'},
    {U'\u252C', 'w', '+'},
    {U'\u253C', 'n', '+'},
    // Frames of double lines: single lines in the line-drawing set, = and | in ASCII.
    {U'\u2550', 'q', '='},
    {U'\u2551', 'x', '|'},
    {U'\u2554', 'l', '+'},
    {U'\u2557', 'k', '+'},
    {U'\u255A', 'm', '+'},
    {U'\u255D', 'j', '+'},
    {U'\u2560', 't', '+'},
    {U'\u2563', 'u', '+'},
    {U'\u2569', 'v', '+'},
    {U'\u2566', 'w', '+'},
    {U'\u256C', 'n', '+'},
    // Shades and blocks.
    {U'\u2591', 'a', '.'},
    {U'\u2592', 'a', ':'},
    {U'\u2593', 'a', '#'},
    {U'\u2588', '0', '#'},
    {U'\u00B0', 'f', 'o'},
    {U'\u00B1', 'g', '+'},
    {U'\u00B7', '~', '.'},
    {U'\u2219', '~', '.'},
    {U'\u2022', '~', 'o'},
    {U'\u00B2', 0, '2'},
    {U'\u00A0', 0, ' '},
};

// The ASCII letter under an accented letter of code page 437, else '?'.
char asciiLetter(char32_t ch) {
    constexpr std::u32string_view accented = U"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥ƒáíóúñÑ";
    constexpr std::string_view plain = "CueaaaaceeeiiiAAEaAooouuyOUcLYfaiounN";
    const std::size_t index = accented.find(ch);
    return index == std::u32string_view::npos ? '?' : plain[index];
}

} // namespace

TerminalCharset TerminalCharset::utf8() {
    return {};
}

TerminalCharset TerminalCharset::sevenBit(std::string_view pairs, std::string enterLineDrawing,
                                          std::string exitLineDrawing, std::string prepare) {
    TerminalCharset charset;
    charset.utf8_ = false;
    // Without both switches, or switches of 8-bit bytes, the set cannot be used.
    const auto sevenBitOnly = [](std::string_view bytes) {
        return std::ranges::all_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
    };
    if (enterLineDrawing.empty() || exitLineDrawing.empty() || !sevenBitOnly(enterLineDrawing) ||
        !sevenBitOnly(exitLineDrawing) || !sevenBitOnly(prepare))
        return charset;
    for (std::size_t pos = 0; pos + 1 < pairs.size(); pos += 2) {
        const char name = pairs[pos];
        const auto shown = static_cast<unsigned char>(pairs[pos + 1]);
        if (name < firstLineDrawingName || name > lastLineDrawingName || shown < 0x20 || shown >= 0x7F)
            continue;
        charset.lineDrawingBytes_[static_cast<std::size_t>(name - firstLineDrawingName)] =
            static_cast<char>(shown);
    }
    charset.enter_ = std::move(enterLineDrawing);
    charset.exit_ = std::move(exitLineDrawing);
    charset.prepare_ = std::move(prepare);
    return charset;
}

TerminalCharset::Glyph TerminalCharset::glyph(char32_t ch) const {
    if (ch >= 0x20 && ch < 0x7F) return {static_cast<char>(ch), false};
    for (const Stand& stand : stands) {
        if (stand.ch != ch) continue;
        if (stand.lineDrawing != 0) {
            const char shown =
                lineDrawingBytes_[static_cast<std::size_t>(stand.lineDrawing - firstLineDrawingName)];
            if (shown != 0) return {shown, true};
        }
        return {stand.ascii, false};
    }
    return {asciiLetter(ch), false};
}

void TerminalCharset::append(std::string& out, char32_t ch, bool& lineDrawing) const {
    if (utf8_) {
        out += barnvent::utf8(ch);
        return;
    }
    const Glyph shown = glyph(ch);
    if (shown.lineDrawing != lineDrawing) {
        out += shown.lineDrawing ? enter_ : exit_;
        lineDrawing = shown.lineDrawing;
    }
    out += shown.byte;
}

void TerminalCharset::finish(std::string& out, bool& lineDrawing) const {
    if (!lineDrawing) return;
    out += exit_;
    lineDrawing = false;
}

bool localeIsUtf8() {
    const char* saved = std::setlocale(LC_CTYPE, nullptr);
    const std::string before = saved == nullptr ? "C" : saved;
    std::setlocale(LC_CTYPE, "");
    const bool isUtf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, before.c_str());
    return isUtf8;
}

} // namespace barnvent
