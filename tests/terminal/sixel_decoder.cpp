#include "tests/terminal/sixel_decoder.h"

#include <stdexcept>

namespace barnvent {

namespace {

int readNumber(std::string_view s, std::size_t& pos) {
    if (pos >= s.size() || s[pos] < '0' || s[pos] > '9') throw std::runtime_error("number expected");
    int n = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') n = n * 10 + (s[pos++] - '0');
    return n;
}

std::vector<int> readNumbers(std::string_view s, std::size_t& pos) {
    std::vector<int> numbers{readNumber(s, pos)};
    while (pos < s.size() && s[pos] == ';') {
        ++pos;
        numbers.push_back(readNumber(s, pos));
    }
    return numbers;
}

// A small Sixel decoder: DCS P1;P2;P3 q, raster attributes, colour definitions and selection,
// repeats, carriage return ($), next band (-), sixel data, ST. Painting outside the declared
// size is an error, so the encoder cannot hide pixels there.
} // namespace

SixelPicture decodeSixel(std::string_view s) {
    SixelPicture picture;
    std::size_t pos = 0;
    if (s.substr(0, 2) != "\x1bP") throw std::runtime_error("no DCS");
    pos = 2;
    readNumbers(s, pos);
    if (s[pos++] != 'q') throw std::runtime_error("no q");
    if (s[pos] != '"') throw std::runtime_error("no raster attributes");
    ++pos;
    const std::vector<int> raster = readNumbers(s, pos);
    if (raster.size() != 4 || raster[0] != 1 || raster[1] != 1)
        throw std::runtime_error("bad raster attributes");
    picture.width = raster[2];
    picture.height = raster[3];
    picture.pixels.assign(static_cast<std::size_t>(picture.width * picture.height), -1);
    int colour = -1; // none selected: defining a colour does not select it in every terminal
    int x = 0;
    int band = 0;
    for (;;) {
        if (pos >= s.size()) throw std::runtime_error("no string terminator");
        const char c = s[pos];
        if (c == '\x1b') {
            if (s.substr(pos) != "\x1b\\") throw std::runtime_error("bytes after the image");
            return picture;
        }
        ++pos;
        int repeat = 1;
        char sixel = c;
        if (c == '#') {
            const std::vector<int> numbers = readNumbers(s, pos);
            if (numbers.size() > 1) {
                picture.colours[numbers[0]] = {numbers.begin() + 1, numbers.end()};
            } else {
                colour = numbers[0];
            }
            continue;
        }
        if (c == '$') {
            x = 0;
            continue;
        }
        if (c == '-') {
            x = 0;
            ++band;
            continue;
        }
        if (c == '!') {
            repeat = readNumber(s, pos);
            sixel = s[pos++];
        }
        if (sixel < '?' || sixel > '~') throw std::runtime_error("not a sixel");
        if (colour < 0) throw std::runtime_error("painted before a colour was selected");
        const int bits = sixel - '?';
        for (int i = 0; i < repeat; ++i, ++x) {
            for (int r = 0; r < 6; ++r) {
                if ((bits & (1 << r)) == 0) continue;
                const int y = band * 6 + r;
                if (x >= picture.width || y >= picture.height) throw std::runtime_error("painted outside");
                picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = colour;
            }
        }
    }
}

} // namespace barnvent
