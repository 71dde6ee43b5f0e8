#pragma once

#include <array>
#include <string>
#include <string_view>

namespace barnvent {

// How the terminal is sent its characters. Where the user's locale is UTF-8, as UTF-8. Anywhere
// else only 7-bit bytes go out, since an 8-bit terminal takes the bytes 0x80 to 0x9F of UTF-8 as
// controls: lines and frames through the terminal's line-drawing set where its description has
// one in 7-bit bytes (acsc, smacs, rmacs), else as ASCII (- | + =), and any other character the
// screens show as its nearest ASCII character.
class TerminalCharset {
public:
    static TerminalCharset utf8();
    // `pairs` is the description's acsc: pairs of a line-drawing character's name (the VT100
    // letter) and the byte that shows it in the line-drawing set.
    // `prepare` (enacs) readies the line-drawing set where the terminal needs that.
    static TerminalCharset sevenBit(std::string_view pairs, std::string enterLineDrawing,
                                    std::string exitLineDrawing, std::string prepare);

    bool isUtf8() const { return utf8_; }
    // What readies the line-drawing set, sent once the terminal is taken.
    const std::string& prepare() const { return prepare_; }

    // Appends the bytes of one character, switching the line-drawing set on or off as it needs;
    // `lineDrawing` tells whether it is on and is kept up to date.
    void append(std::string& out, char32_t ch, bool& lineDrawing) const;
    // Appends what turns the line-drawing set off where it is on.
    void finish(std::string& out, bool& lineDrawing) const;

    // The 7-bit form of a character: a byte, and whether it is in the line-drawing set.
    struct Glyph {
        char byte = '?';
        bool lineDrawing = false;
        bool operator==(const Glyph&) const = default;
    };
    Glyph glyph(char32_t ch) const;

private:
    bool utf8_ = true;
    // Per line-drawing character's name ('+' to '~'), the byte the terminal shows it by, 0 for none.
    std::array<char, '~' - '+' + 1> lineDrawingBytes_{};
    std::string enter_;
    std::string exit_;
    std::string prepare_;
};

// Whether the locale's character set (LC_CTYPE as the user set it) is UTF-8.
bool localeIsUtf8();

} // namespace barnvent
