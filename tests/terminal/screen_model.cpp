#include "tests/terminal/screen_model.h"

#include "console/cp437.h"

#include <algorithm>

namespace barnvent {

namespace {

constexpr char escape = '\x1b';
constexpr int directColour = 0x1000000;

// The end of a string sequence (DCS, APC, OSC) whose body starts at `pos`: the position after its
// ESC \ or BEL, or npos when it has not ended yet.
std::size_t stringEnd(std::string_view bytes, std::size_t pos) {
    for (; pos < bytes.size(); ++pos) {
        if (bytes[pos] == '\x07') return pos + 1;
        if (bytes[pos] == escape && pos + 1 < bytes.size()) {
            if (bytes[pos + 1] == '\\') return pos + 2;
        }
    }
    return std::string_view::npos;
}

} // namespace

ScreenModel::ScreenModel(int columns, int rows, bool backgroundColourErase)
    : columns_(columns), rows_(rows), bce_(backgroundColourErase),
      cells_(static_cast<std::size_t>(columns * rows)), bottom_(rows) {}

ScreenModel::Cell& ScreenModel::cell(int col, int row) {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + (col - 1))];
}

const ScreenModel::Cell& ScreenModel::at(int col, int row) const {
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + (col - 1))];
}

std::string ScreenModel::rowText(int row) const {
    std::string text;
    for (int col = 1; col <= columns_; ++col) text += utf8(at(col, row).ch);
    return text;
}

ScreenModel::Cell ScreenModel::blank() const {
    Cell erased;
    if (bce_) erased.bg = reverse_ ? fg_ : bg_;
    return erased;
}

void ScreenModel::eraseCells(int fromCol, int toCol, int row) {
    for (int col = std::max(fromCol, 1); col <= std::min(toCol, columns_); ++col) cell(col, row) = blank();
}

void ScreenModel::scrollUp() {
    for (int row = top_; row < bottom_; ++row) {
        for (int col = 1; col <= columns_; ++col) cell(col, row) = cell(col, row + 1);
    }
    eraseCells(1, columns_, bottom_);
}

void ScreenModel::lineFeed() {
    if (row_ == bottom_) {
        scrollUp();
    } else if (row_ < rows_) {
        ++row_;
    }
}

void ScreenModel::print(char32_t ch) {
    if (pendingWrap_) {
        col_ = 1;
        lineFeed();
        pendingWrap_ = false;
    }
    Cell& target = cell(col_, row_);
    target.ch = ch;
    target.fg = reverse_ ? bg_ : fg_;
    target.bg = reverse_ ? fg_ : bg_;
    target.lineDrawing = shifted_ ? g1LineDrawing_ : g0LineDrawing_;
    last_ = ch;
    if (col_ < columns_) {
        ++col_;
    } else {
        pendingWrap_ = true;
    }
}

void ScreenModel::colours(const std::vector<int>& numbers) {
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        const auto extended = [&](int& target) {
            if (i + 2 < numbers.size() + 0 && numbers[i + 1] == 5) {
                target = numbers[i + 2];
                i += 2;
            } else if (i + 4 < numbers.size() + 0 && numbers[i + 1] == 2) {
                target = directColour + (numbers[i + 2] << 16) + (numbers[i + 3] << 8) + numbers[i + 4];
                i += 4;
            }
        };
        if (n == 0) {
            fg_ = bg_ = defaultColour;
            bold_ = reverse_ = false;
        } else if (n == 1) {
            bold_ = true;
        } else if (n == 22) {
            bold_ = false;
        } else if (n == 7) {
            reverse_ = true;
        } else if (n == 27) {
            reverse_ = false;
        } else if (n >= 30 && n <= 37) {
            fg_ = n - 30;
        } else if (n == 38) {
            extended(fg_);
        } else if (n == 39) {
            fg_ = defaultColour;
        } else if (n >= 40 && n <= 47) {
            bg_ = n - 40;
        } else if (n == 48) {
            extended(bg_);
        } else if (n == 49) {
            bg_ = defaultColour;
        } else if (n >= 90 && n <= 97) {
            fg_ = n - 90 + 8;
        } else if (n >= 100 && n <= 107) {
            bg_ = n - 100 + 8;
        }
    }
}

void ScreenModel::control(std::string_view parameters, char final) {
    const bool privateMode = !parameters.empty() && (parameters[0] == '?' || parameters[0] == '>');
    if (privateMode) parameters.remove_prefix(1);
    std::vector<int> numbers;
    int number = 0;
    bool digits = false;
    for (char c : parameters) {
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            digits = true;
        } else if (c == ';' || c == ':') {
            numbers.push_back(digits ? number : 0);
            number = 0;
            digits = false;
        }
    }
    if (digits || !numbers.empty()) numbers.push_back(digits ? number : 0);
    const auto arg = [&numbers](std::size_t i, int fallback) {
        return i < numbers.size() && numbers[i] > 0 ? numbers[i] : fallback;
    };
    pendingWrap_ = false;
    if (privateMode) {
        if (final == 'h' || final == 'l') {
            for (int mode : numbers) {
                if (mode == 1049 || mode == 47 || mode == 1047) {
                    alternate_ = final == 'h';
                    // Both screens start cleared in the terminal's own colours here.
                    if (alternate_) std::fill(cells_.begin(), cells_.end(), Cell{});
                }
            }
        }
        return;
    }
    switch (final) {
    case 'H':
    case 'f':
        row_ = std::min(arg(0, 1), rows_);
        col_ = std::min(arg(1, 1), columns_);
        break;
    case 'A':
        row_ = std::max(row_ - arg(0, 1), 1);
        break;
    case 'B':
        row_ = std::min(row_ + arg(0, 1), rows_);
        break;
    case 'C':
        col_ = std::min(col_ + arg(0, 1), columns_);
        break;
    case 'D':
        col_ = std::max(col_ - arg(0, 1), 1);
        break;
    case 'G':
    case '`':
        col_ = std::min(arg(0, 1), columns_);
        break;
    case 'd':
        row_ = std::min(arg(0, 1), rows_);
        break;
    case 'J': {
        const int mode = numbers.empty() ? 0 : numbers[0];
        for (int row = 1; row <= rows_; ++row) {
            if ((mode == 0 && row < row_) || (mode == 1 && row > row_)) continue;
            int from = 1;
            int to = columns_;
            if (mode == 0 && row == row_) from = col_;
            if (mode == 1 && row == row_) to = col_;
            eraseCells(from, to, row);
        }
        break;
    }
    case 'K': {
        const int mode = numbers.empty() ? 0 : numbers[0];
        eraseCells(mode == 0 ? col_ : 1, mode == 1 ? col_ : columns_, row_);
        break;
    }
    case 'X':
        eraseCells(col_, col_ + arg(0, 1) - 1, row_);
        break;
    case 'b':
        for (int i = 0; i < arg(0, 1); ++i) print(last_);
        break;
    case 'm':
        colours(numbers.empty() ? std::vector<int>{0} : numbers);
        break;
    case 'r':
        top_ = std::clamp(arg(0, 1), 1, rows_);
        bottom_ = std::clamp(arg(1, rows_), top_, rows_);
        row_ = 1;
        col_ = 1;
        break;
    case 'h':
    case 'l':
    case 't':
    case 'c':
    case 'n':
    case 'q':
        break;
    default:
        unknown_.push_back(std::string(parameters) + final);
        break;
    }
}

void ScreenModel::feed(std::string_view input) {
    pending_.append(input);
    const std::string_view bytes = pending_;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[pos]);
        if (c == static_cast<unsigned char>(escape)) {
            if (pos + 1 >= bytes.size()) break;
            const char next = bytes[pos + 1];
            if (next == '[') {
                std::size_t end = pos + 2;
                while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
                if (end >= bytes.size()) break;
                control(bytes.substr(pos + 2, end - pos - 2), bytes[end]);
                pos = end + 1;
            } else if (next == 'P' || next == '_' || next == ']' || next == '^') {
                const std::size_t end = stringEnd(bytes, pos + 2);
                if (end == std::string_view::npos) break;
                pos = end;
            } else if (next == '(' || next == ')') {
                if (pos + 2 >= bytes.size()) break;
                (next == '(' ? g0LineDrawing_ : g1LineDrawing_) = bytes[pos + 2] == '0';
                pos += 3;
            } else if (next == '7') {
                saved_ = {col_, row_, fg_, bg_, bold_, reverse_};
                pos += 2;
            } else if (next == '8') {
                col_ = saved_.col;
                row_ = saved_.row;
                fg_ = saved_.fg;
                bg_ = saved_.bg;
                bold_ = saved_.bold;
                reverse_ = saved_.reverse;
                pendingWrap_ = false;
                pos += 2;
            } else if (next == 'M') {
                if (row_ == top_) {
                    for (int row = bottom_; row > top_; --row) {
                        for (int col = 1; col <= columns_; ++col) cell(col, row) = cell(col, row - 1);
                    }
                    eraseCells(1, columns_, top_);
                } else if (row_ > 1) {
                    --row_;
                }
                pos += 2;
            } else {
                // ESC = and ESC > (keypad modes) and the like change no cell.
                pos += 2;
            }
            continue;
        }
        if (c < 0x20 || c == 0x7F) {
            switch (c) {
            case '\r':
                col_ = 1;
                pendingWrap_ = false;
                break;
            case '\n':
                lineFeed();
                pendingWrap_ = false;
                break;
            case '\b':
                if (col_ > 1) --col_;
                pendingWrap_ = false;
                break;
            case '\t':
                col_ = std::min((col_ - 1) / 8 * 8 + 9, columns_);
                break;
            case 0x0E:
                shifted_ = true;
                break;
            case 0x0F:
                shifted_ = false;
                break;
            default:
                break;
            }
            ++pos;
            continue;
        }
        const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (pos + static_cast<std::size_t>(extra) >= bytes.size() && extra > 0) break;
        char32_t ch = extra > 0 ? (c & (0x3FU >> extra)) : c;
        for (int k = 1; k <= extra; ++k)
            ch = (ch << 6) | (static_cast<unsigned char>(bytes[pos + static_cast<std::size_t>(k)]) & 0x3FU);
        pos += 1 + static_cast<std::size_t>(extra);
        print(ch);
    }
    pending_.erase(0, pos);
}

} // namespace barnvent
