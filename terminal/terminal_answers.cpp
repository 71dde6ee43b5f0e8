#include "terminal/terminal_answers.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace barnvent {

namespace {

constexpr char escape = '\x1b';
constexpr int cellAnswer = 6;     // ESC [ 6 ; height ; width t
constexpr int textAreaAnswer = 4; // ESC [ 4 ; height ; width t
constexpr int sixelAttribute = 4;
// The largest cells a real font has: an 80x25 window filling a 5K display. A terminal that claims
// more is not believed, since a picture of the claimed size would cost far more than any screen
// shows (and, were the claim wrong, run off the window).
constexpr int widestCellPixels = 64;
constexpr int tallestCellPixels = 128;

// A control sequence: ESC [, an optional private marker, numbers separated by ';', a final byte.
struct ControlSequence {
    char marker = 0;
    std::vector<int> numbers;
    char final = 0;
};

// Reads the control sequence whose parameters start at `pos`; returns the position after it, or
// nothing when the bytes end first.
std::optional<std::size_t> readControlSequence(std::string_view bytes, std::size_t pos,
                                               ControlSequence& out) {
    if (pos < bytes.size() && (bytes[pos] == '?' || bytes[pos] == '>' || bytes[pos] == '='))
        out.marker = bytes[pos++];
    int number = 0;
    bool digits = false;
    for (; pos < bytes.size(); ++pos) {
        const char c = bytes[pos];
        if (c >= '0' && c <= '9') {
            if (number < 100000) number = number * 10 + (c - '0');
            digits = true;
        } else if (c == ';' || c == ':') {
            out.numbers.push_back(digits ? number : 0);
            number = 0;
            digits = false;
        } else if (c >= 0x40 && c <= 0x7E) {
            if (digits || !out.numbers.empty()) out.numbers.push_back(digits ? number : 0);
            out.final = c;
            return pos + 1;
        } else if (c < 0x20 || c > 0x7E) {
            // Not a control sequence after all; let the caller go on from here.
            out.final = 0;
            return pos;
        }
    }
    return std::nullopt;
}

// Reads a string sequence (APC, DCS, OSC) from `pos` up to its end, ESC \ or BEL; returns the
// position after it, or nothing when the bytes end first.
std::optional<std::size_t> readStringSequence(std::string_view bytes, std::size_t pos,
                                              std::string_view& body) {
    const std::size_t start = pos;
    for (; pos < bytes.size(); ++pos) {
        if (bytes[pos] == '\x07') {
            body = bytes.substr(start, pos - start);
            return pos + 1;
        }
        if (bytes[pos] == escape && pos + 1 < bytes.size() && bytes[pos + 1] == '\\') {
            body = bytes.substr(start, pos - start);
            return pos + 2;
        }
    }
    return std::nullopt;
}

void takeControlSequence(const ControlSequence& sequence, TerminalAnswers& answers) {
    const std::vector<int>& n = sequence.numbers;
    if (sequence.final == 'c' && sequence.marker == '?') {
        answers.attributesSeen = true;
        for (std::size_t i = 1; i < n.size(); ++i) {
            if (n[i] == sixelAttribute) answers.sixel = true;
        }
    } else if (sequence.final == 't' && sequence.marker == 0 && n.size() == 3) {
        if (n[0] == cellAnswer) {
            answers.cellHeight = n[1];
            answers.cellWidth = n[2];
        } else if (n[0] == textAreaAnswer) {
            answers.textAreaHeight = n[1];
            answers.textAreaWidth = n[2];
        }
    }
}

void takeGraphicsAnswer(std::string_view body, TerminalAnswers& answers) {
    // G i=31 ; OK, the answer to our query; any other text there is an error message.
    if (body.empty() || body.front() != 'G') return;
    const std::size_t semicolon = body.find(';');
    if (semicolon == std::string_view::npos) return;
    const std::string_view keys = body.substr(1, semicolon - 1);
    const bool ours =
        keys == "i=31" || keys.find("i=31,") == 0 || keys.find(",i=31") != std::string_view::npos;
    if (ours && body.substr(semicolon + 1) == "OK") answers.kittyGraphics = true;
}

bool plausibleCell(int width, int height) {
    return width > 0 && height > 0 && width <= widestCellPixels && height <= tallestCellPixels;
}

} // namespace

std::string_view terminalQuestions() {
    return "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
           "\x1b[16t"
           "\x1b[14t"
           "\x1b[c";
}

TerminalAnswers parseTerminalAnswers(std::string_view bytes) {
    TerminalAnswers answers;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        if (bytes[pos] != escape) {
            answers.typed += bytes[pos++];
            continue;
        }
        if (pos + 1 >= bytes.size()) {
            answers.unfinished = bytes.substr(pos);
            break;
        }
        const char introducer = bytes[pos + 1];
        if (introducer == '[') {
            ControlSequence sequence;
            const std::optional<std::size_t> end = readControlSequence(bytes, pos + 2, sequence);
            if (!end) {
                answers.unfinished = bytes.substr(pos);
                break;
            }
            takeControlSequence(sequence, answers);
            pos = *end;
        } else if (introducer == '_' || introducer == 'P' || introducer == ']') {
            std::string_view body;
            const std::optional<std::size_t> end = readStringSequence(bytes, pos + 2, body);
            if (!end) {
                answers.unfinished = bytes.substr(pos);
                break;
            }
            if (introducer == '_') takeGraphicsAnswer(body, answers);
            pos = *end;
        } else {
            // A lone Escape the user typed.
            answers.typed += bytes[pos++];
        }
    }
    return answers;
}

CellPixels cellPixelsFrom(const TerminalAnswers& answers, int columns, int rows, int windowPixelWidth,
                          int windowPixelHeight) {
    if (plausibleCell(answers.cellWidth, answers.cellHeight)) return {answers.cellWidth, answers.cellHeight};
    if (columns > 0 && rows > 0) {
        const int fromAnswer[2] = {answers.textAreaWidth / columns, answers.textAreaHeight / rows};
        if (plausibleCell(fromAnswer[0], fromAnswer[1])) return {fromAnswer[0], fromAnswer[1]};
        const int fromKernel[2] = {windowPixelWidth / columns, windowPixelHeight / rows};
        if (plausibleCell(fromKernel[0], fromKernel[1])) return {fromKernel[0], fromKernel[1]};
    }
    return {};
}

} // namespace barnvent
