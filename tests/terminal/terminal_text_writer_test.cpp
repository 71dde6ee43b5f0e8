#include "console/pc_colours.h"
#include "terminal/terminal_text_writer.h"

#include <array>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace barnvent {
namespace {

// A tiny terminal that understands what the writer sends: cursor positioning and moves, colours
// (256-colour and 16-colour forms), bold and reverse, erasing the screen and to the end of a row
// in the current background, the cursor shown or hidden, and UTF-8 text with a pending wrap.
class VirtualTerminal {
public:
    explicit VirtualTerminal(bool backgroundColourErase) : backgroundColourErase_(backgroundColourErase) {}

    struct Cell {
        char32_t ch = U'?';
        int fg = -1;
        int bg = -1;
        bool bold = false;
        bool reverse = false;
    };

    void feed(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c == 0x1b) {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences are expected";
                std::size_t end = i + 2;
                while (end < bytes.size() && !(bytes[end] >= '@' && bytes[end] <= '~')) ++end;
                ASSERT_LT(end, bytes.size());
                control(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
                continue;
            }
            char32_t ch = c;
            int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            if (extra > 0) ch = c & (0x3F >> extra);
            for (int k = 1; k <= extra; ++k)
                ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
            i += 1 + static_cast<std::size_t>(extra);
            ASSERT_GE(ch, 32U) << "a control byte reached the terminal";
            print(ch);
        }
    }

    const Cell& at(int c, int r) const { return cells_[static_cast<std::size_t>((r - 1) * 80 + c - 1)]; }
    int col = 1, row = 1;
    bool cursorShown = true;

private:
    Cell& cell(int c, int r) { return cells_[static_cast<std::size_t>((r - 1) * 80 + c - 1)]; }

    void print(char32_t ch) {
        if (pendingWrap_) {
            col = 1;
            row = row < 25 ? row + 1 : 25;
            pendingWrap_ = false;
        }
        cell(col, row) = Cell{ch, fg_, bg_, bold_, reverse_};
        if (col < 80) {
            ++col;
        } else {
            pendingWrap_ = true;
        }
    }

    void control(const std::string& parameters, char final) {
        std::vector<int> numbers;
        std::string current;
        const bool privateMode = !parameters.empty() && parameters[0] == '?';
        for (char c : privateMode ? parameters.substr(1) : parameters) {
            if (c == ';') {
                numbers.push_back(current.empty() ? 0 : std::stoi(current));
                current.clear();
            } else {
                current += c;
            }
        }
        if (!current.empty() || !numbers.empty()) numbers.push_back(current.empty() ? 0 : std::stoi(current));
        pendingWrap_ = false;
        switch (final) {
        case 'H':
            row = numbers.size() > 0 && numbers[0] > 0 ? numbers[0] : 1;
            col = numbers.size() > 1 && numbers[1] > 0 ? numbers[1] : 1;
            break;
        case 'C':
            col = std::min(80, col + (numbers.empty() || numbers[0] == 0 ? 1 : numbers[0]));
            break;
        case 'K':
            for (int c = col; c <= 80; ++c) cell(c, row) = Cell{U' ', fg_, bg_, false, false};
            break;
        case 'J':
            // Cleared in the current background where the terminal does that, else its own colours.
            for (Cell& c : cells_) {
                c = backgroundColourErase_ ? Cell{U' ', fg_, bg_, false, false}
                                           : Cell{U' ', -2, -2, false, false};
            }
            break;
        case 'h':
        case 'l':
            cursorShown = final == 'h';
            break;
        case 'm':
            colours(numbers.empty() ? std::vector<int>{0} : numbers);
            break;
        default:
            FAIL() << "unexpected control " << final;
        }
    }

    void colours(const std::vector<int>& numbers) {
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int n = numbers[i];
            if (n == 0) {
                fg_ = bg_ = -2;
                bold_ = reverse_ = false;
            } else if (n == 1) {
                bold_ = true;
            } else if (n == 7) {
                reverse_ = true;
            } else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
                (n == 38 ? fg_ : bg_) = numbers[i + 2];
                i += 2;
            } else if (n >= 30 && n <= 37) {
                fg_ = n - 30;
            } else if (n >= 90 && n <= 97) {
                fg_ = n - 90 + 8;
            } else if (n >= 40 && n <= 47) {
                bg_ = n - 40;
            } else if (n >= 100 && n <= 107) {
                bg_ = n - 100 + 8;
            } else {
                FAIL() << "unexpected colour parameter " << n;
            }
        }
    }

    std::vector<Cell> cells_ = std::vector<Cell>(80 * 25);
    int fg_ = -2, bg_ = -2;
    bool bold_ = false, reverse_ = false;
    bool pendingWrap_ = false;
    bool backgroundColourErase_;
};

// The terminal shows `wanted`: every character, every background, every text colour but a
// blank's, the cursor where the program waits.
void expectShows(const VirtualTerminal& terminal, const TerminalCells& wanted, ColourDepth depth,
                 CursorState cursor, const std::string& context) {
    std::array<TerminalColour, 16> colours{};
    for (int colour = 0; colour < 16; ++colour)
        colours[static_cast<std::size_t>(colour)] = terminalColour(colour, depth);
    for (int row = 1; row <= 25; ++row) {
        for (int col = 1; col <= 80; ++col) {
            const TerminalCell& cell = wanted.at(col, row);
            const VirtualTerminal::Cell& shown = terminal.at(col, row);
            ASSERT_EQ(shown.ch, cell.ch) << context << " at " << col << "," << row;
            ASSERT_EQ(shown.bg, terminalColour(cell.bg, depth).number)
                << context << " at " << col << "," << row;
            if (cell.ch != U' ') {
                ASSERT_EQ(shown.fg, terminalColour(cell.fg, depth).number)
                    << context << " at " << col << "," << row;
                ASSERT_EQ(shown.bold, terminalColour(cell.fg, depth).bold)
                    << context << " at " << col << "," << row;
            }
        }
    }
    ASSERT_EQ(terminal.cursorShown, cursor.visible) << context;
    if (cursor.visible) {
        ASSERT_EQ(terminal.col, cursor.col) << context;
        ASSERT_EQ(terminal.row, cursor.row) << context;
    }
}

TerminalCells randomCells(std::mt19937& random, const TerminalCells& from, int changes) {
    static const char32_t characters[] = {U' ', U' ', U' ', U'a', U'7', U'═', U'║', U'⠿', U'_'};
    TerminalCells cells = from;
    std::uniform_int_distribution<int> col(1, 80), row(1, 25), fg(0, 15), bg(0, 7), ch(0, 8), run(1, 30);
    for (int i = 0; i < changes; ++i) {
        const int r = row(random);
        const int c = col(random);
        const TerminalCell cell{characters[ch(random)], static_cast<std::uint8_t>(fg(random)),
                                static_cast<std::uint8_t>(bg(random))};
        for (int k = 0, length = run(random); k < length && c + k <= 80; ++k) cells.at(c + k, r) = cell;
    }
    return cells;
}

TEST(TerminalTextWriter, ReplayedUpdatesAlwaysShowTheWantedScreen) {
    for (ColourDepth depth : {ColourDepth::palette256, ColourDepth::sixteen, ColourDepth::eight}) {
        for (bool erase : {true, false}) {
            std::mt19937 random(static_cast<unsigned>(depth) * 2 + (erase ? 1 : 0));
            TerminalTextWriter writer(depth, erase);
            VirtualTerminal terminal(erase);
            TerminalCells wanted;
            std::uniform_int_distribution<int> changes(0, 60), col(1, 80), row(1, 25);
            for (int update = 0; update < 300; ++update) {
                wanted = randomCells(random, wanted, update % 50 == 0 ? 400 : changes(random));
                const CursorState cursor{col(random), row(random), update % 7 != 0};
                const bool full = update % 97 == 5;
                terminal.feed(writer.update(wanted, cursor, full));
                if (update % 61 == 3) writer.forget();
                const std::string context = "depth " + std::to_string(static_cast<int>(depth)) + " erase " +
                                            std::to_string(erase) + " update " + std::to_string(update);
                expectShows(terminal, wanted, depth, cursor, context);
                if (testing::Test::HasFatalFailure()) return;
            }
        }
    }
}

TEST(TerminalTextWriter, OneTypedCharacterSendsOnlyThatCharacter) {
    TerminalTextWriter writer(ColourDepth::palette256, true);
    TerminalCells screen;
    for (int col = 1; col <= 80; ++col) screen.at(col, 8) = TerminalCell{U' ', pc::white, pc::black};
    screen.at(20, 8) = TerminalCell{U'=', pc::cyan, pc::black};
    (void)writer.update(screen, CursorState{22, 8, true}, true);
    screen.at(22, 8) = TerminalCell{U'1', pc::white, pc::black};
    const std::string first = writer.update(screen, CursorState{23, 8, true}, false);
    EXPECT_LE(first.size(), 14U) << first; // one colour change and the digit
    screen.at(23, 8) = TerminalCell{U'2', pc::white, pc::black};
    EXPECT_EQ(writer.update(screen, CursorState{24, 8, true}, false), "2");
    EXPECT_EQ(writer.update(screen, CursorState{24, 8, true}, false), "");
}

TEST(TerminalTextWriter, BlanksKeepTheCurrentTextColour) {
    TerminalTextWriter writer(ColourDepth::palette256, false);
    TerminalCells screen;
    // Row 1: yellow x on blue, with blanks on blue in between that carry other text colours.
    for (int col = 1; col <= 10; ++col) {
        screen.at(col, 1) = col % 2 == 1 ? TerminalCell{U'x', pc::yellow, pc::blue}
                                         : TerminalCell{U' ', static_cast<std::uint8_t>(col), pc::blue};
    }
    const std::string bytes = writer.update(screen, CursorState{1, 1, false}, true);
    std::size_t colourSequences = 0;
    for (std::size_t at = bytes.find('m'); at != std::string::npos; at = bytes.find('m', at + 1))
        ++colourSequences;
    // The reset before the clear, the x's colours, and black for the rest of the screen.
    EXPECT_EQ(colourSequences, 3U) << bytes;
}

} // namespace
} // namespace barnvent
