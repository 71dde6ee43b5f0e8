#include "console/number_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace barnvent {

namespace {

// Enough digits that the conversion (which ignores the locale) gives the exact binary value: a double's
// fraction ends within 1074 decimal places, its significant digits within 767.
constexpr int exactFixedDigits = 1100;
constexpr int exactSignificantDigits = 800;

std::string padLeft(std::string text, int width) {
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string notANumber(int width) {
    return std::string(static_cast<std::size_t>(std::max(width, 1)), '*');
}

// Adds one to the decimal digits in `digits` (a string of '0'..'9'), growing it on a carry out.
void incrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

bool allZero(const std::string& digits) {
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; });
}

} // namespace

std::string formatFixed(double value, int width, int decimals) {
    if (!std::isfinite(value)) return notANumber(width);
    decimals = std::clamp(decimals, 0, 30);
    std::array<char, 1500> buffer{};
    const auto fixed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                     std::chars_format::fixed, exactFixedDigits);
    const std::string exact(buffer.data(), fixed.ptr);
    const std::size_t point = exact.find('.');
    // Whole digits followed by the decimals kept; the next digit decides the rounding, since the
    // expansion is exact: 5 or more means the remainder is at least one half.
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') incrementDigits(digits);
    const std::size_t wholeCount = digits.size() - static_cast<std::size_t>(decimals);
    std::string text = digits.substr(0, wholeCount);
    if (decimals > 0) text += '.' + digits.substr(wholeCount);
    if (value < 0 && !allZero(digits)) text.insert(text.begin(), '-');
    return padLeft(text, width);
}

std::string formatExponent(double value, int width) {
    if (!std::isfinite(value)) return notANumber(width);
    const int mantissaDecimals = std::max(width - 7, 1);
    std::string digits;
    int exponent = 0;
    if (value != 0) {
        std::array<char, 1000> buffer{};
        const auto scientific = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                              std::chars_format::scientific, exactSignificantDigits);
        const std::string exact(buffer.data(), scientific.ptr);
        const std::size_t e = exact.find('e');
        exponent = std::stoi(exact.substr(e + 1));
        const std::string significant = exact.substr(0, 1) + exact.substr(2, e - 2);
        digits = significant.substr(0, static_cast<std::size_t>(mantissaDecimals) + 1);
        if (significant[static_cast<std::size_t>(mantissaDecimals) + 1] >= '5') incrementDigits(digits);
        if (digits.size() > static_cast<std::size_t>(mantissaDecimals) + 1) {
            // 9.99995 rounded up to 10.0000: one digit fewer, the exponent one higher.
            digits.pop_back();
            ++exponent;
        }
    } else {
        digits.assign(static_cast<std::size_t>(mantissaDecimals) + 1, '0');
    }
    std::string text = value < 0 ? "-" : " ";
    text += digits[0];
    text += '.';
    text += digits.substr(1);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return padLeft(text, width);
}

} // namespace barnvent
