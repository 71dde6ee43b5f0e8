#include "console/cp437.h"
#include "terminal/terminal_charset.h"

#include <gtest/gtest.h>
#include <string>

namespace barnvent {
namespace {

// The line-drawing pairs of xterm's description, and of one that shows them by bytes of an 8-bit
// PC font (as the descriptions of ANSI.SYS-like terminals do).
constexpr std::string_view xtermPairs = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
constexpr std::string_view pcFontPairs = "++,,--..00__``aaffgghhiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~"
                                         "j\xd9k\xbfl\xdam\xc0n\xc5q\xc4x\xb3";

TerminalCharset xterm() {
    return TerminalCharset::sevenBit(xtermPairs, "\x1b(0", "\x1b(B", "");
}

TEST(TerminalCharset, SevenBitTerminalsGetLinesFromTheirLineDrawingSetOrAscii) {
    using Glyph = TerminalCharset::Glyph;
    const TerminalCharset ascii = TerminalCharset::sevenBit(xtermPairs, "", "", "");
    const TerminalCharset pcFont = TerminalCharset::sevenBit(pcFontPairs, "\x0e", "\x0f", "");
    const struct {
        const char* what;
        char32_t ch;
        Glyph inXterm;
        Glyph inAscii;
    } cases[] = {
        {"a letter", U'A', {'A', false}, {'A', false}},
        {"a blank", U' ', {' ', false}, {' ', false}},
        {"a frame's corner", U'\u2554', {'l', true}, {'+', false}},
        {"a frame's top", U'\u2550', {'q', true}, {'=', false}},
        {"a frame's side", U'\u2551', {'x', true}, {'|', false}},
        {"a grid line", U'\u2500', {'q', true}, {'-', false}},
        {"a crossing", U'\u253C', {'n', true}, {'+', false}},
        {"a shade", U'\u2592', {'a', true}, {':', false}},
        {"a block xterm's set lacks", U'\u2588', {'#', false}, {'#', false}},
        {"an accented letter", U'\u00E9', {'e', false}, {'e', false}},
        {"a character nobody has", U'\u2603', {'?', false}, {'?', false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(xterm().glyph(c.ch), c.inXterm);
        EXPECT_EQ(ascii.glyph(c.ch), c.inAscii) << "no switch into the line-drawing set";
        if (!c.inXterm.lineDrawing) continue;
        // A set shown by 8-bit bytes is of no use: ASCII there, but for its 7-bit pairs.
        const Glyph console = pcFont.glyph(c.ch);
        EXPECT_LT(static_cast<unsigned char>(console.byte), 0x80);
    }
}

TEST(TerminalCharset, EveryCharacterOfCodePage437GoesAsOnePrintableSevenBitByte) {
    for (const TerminalCharset& charset : {xterm(), TerminalCharset::sevenBit("", "", "", ""),
                                           TerminalCharset::sevenBit(pcFontPairs, "\x0e", "\x0f", "")}) {
        for (int byte = 0; byte < 256; ++byte) {
            const TerminalCharset::Glyph glyph =
                charset.glyph(cp437ToUnicode(static_cast<std::uint8_t>(byte)));
            EXPECT_GE(glyph.byte, 0x20) << byte;
            EXPECT_LT(glyph.byte, 0x7F) << byte;
        }
    }
}

TEST(TerminalCharset, SwitchesTheLineDrawingSetOnlyWhereItChanges) {
    std::string out;
    bool lineDrawing = false;
    for (const char32_t ch : std::u32string_view(U"\u2554\u2550A\u2551\u2551"))
        xterm().append(out, ch, lineDrawing);
    EXPECT_EQ(out, "\x1b(0lq\x1b(BA\x1b(0xx");
    EXPECT_TRUE(lineDrawing);
    xterm().finish(out, lineDrawing);
    EXPECT_EQ(out, "\x1b(0lq\x1b(BA\x1b(0xx\x1b(B");
    EXPECT_FALSE(lineDrawing);

    out.clear();
    TerminalCharset::utf8().append(out, U'\u2554', lineDrawing);
    EXPECT_EQ(out, "\u2554");
}

} // namespace
} // namespace barnvent
