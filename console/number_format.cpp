#include "console/number_format.h"

#include "console/decimal_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace barnvent {

namespace {

std::string padLeft(std::string text, int width) {
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

std::string notANumber(int width) {
    return std::string(static_cast<std::size_t>(std::max(width, 1)), '*');
}

// Adds one to the decimal digits in `digits` (a string of '0'..'9'); true on a carry out of the
// first digit, which leaves a 1 in front.
bool incrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        char& digit = digits[i];
        if (digit != '9') {
            ++digit;
            return false;
        }
        digit = '0';
    }
    digits.insert(digits.begin(), '1');
    return true;
}

// The first `count` digits of `decimal`, zeros added beyond its last, rounded half away from
// zero at the digit that follows. A carry out of the first digit (9.96 to 10.0) puts a 1 in front
// and moves the point one place on, so the digits after the point stay as many.
DecimalDigits roundToDigits(DecimalDigits decimal, int count) {
    const auto kept = static_cast<std::size_t>(std::max(count, 0));
    const bool roundUp = decimal.digits.size() > kept && decimal.digits[kept] >= '5';
    decimal.digits.resize(kept, '0');
    if (roundUp && incrementDigits(decimal.digits)) ++decimal.pointPosition;
    return decimal;
}

bool showsNonZero(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// The digits of |value| with `decimals` places after the point, e.g. "1.5" or "12".
std::string fixedDigits(double magnitude, int decimals) {
    DecimalDigits decimal = shortestDigits(magnitude);
    // Zeros ahead of the first digit, so that at least one digit stands before the point.
    if (decimal.pointPosition < 1) {
        decimal.digits.insert(0, static_cast<std::size_t>(1 - decimal.pointPosition), '0');
        decimal.pointPosition = 1;
    }
    decimal = roundToDigits(decimal, decimal.pointPosition + decimals);
    const auto whole = static_cast<std::size_t>(decimal.pointPosition);
    if (decimals <= 0) return decimal.digits.substr(0, whole);
    std::string text;
    text.reserve(decimal.digits.size() + 1);
    text.append(decimal.digits, 0, whole);
    text += '.';
    text.append(decimal.digits, whole);
    return text;
}

// One digit, a point and `decimals` more (no point when there are none), E and the exponent:
// the mantissa and the exponent of |value| rounded to that many digits.
struct ExponentParts {
    std::string mantissa;
    int exponent = 0;
};

ExponentParts exponentParts(double magnitude, int decimals) {
    ExponentParts parts;
    if (magnitude == 0) {
        parts.mantissa = std::string(1, '0');
    } else {
        const DecimalDigits decimal = roundToDigits(shortestDigits(magnitude), decimals + 1);
        parts.mantissa = decimal.digits;
        parts.exponent = decimal.pointPosition - 1;
    }
    parts.mantissa.resize(static_cast<std::size_t>(decimals) + 1, '0');
    if (decimals > 0) parts.mantissa.insert(1, 1, '.');
    return parts;
}

// The compact exponent form in at most `space` characters: as many of the value's digits as fit,
// down to one, and no zeros beyond its last. Where not even one fits, the form with one digit.
std::string compactExponent(double value, int space) {
    const std::string sign = value < 0 ? "-" : "";
    const auto ownDecimals = static_cast<int>(shortestDigits(std::fabs(value)).digits.size()) - 1;
    std::string text;
    for (int decimals = std::clamp(space, 0, ownDecimals); decimals >= 0; --decimals) {
        const ExponentParts parts = exponentParts(std::fabs(value), decimals);
        text = sign + parts.mantissa + 'E' + std::to_string(parts.exponent);
        if (static_cast<int>(text.size()) <= space) break;
    }
    return text;
}

// Fixed point with `decimals` digits after the point, a minus sign only when the rounded value
// shows a digit other than 0.
std::string signedFixed(double value, int decimals) {
    std::string text = fixedDigits(std::fabs(value), decimals);
    if (value < 0 && showsNonZero(text)) text.insert(text.begin(), '-');
    return text;
}

} // namespace

std::string formatFixed(double value, int width, int decimals, int room) {
    if (!std::isfinite(value)) return notANumber(width);
    decimals = std::clamp(decimals, 0, 30);
    const int space = std::max(width, room);
    // A number too wide for its space gives up decimals first, each time rounded again from the
    // value itself (so -21.99 shows as -22.0, not as -21.9 or -22.00 cut short).
    std::string text;
    for (int shown = decimals; shown >= 0; --shown) {
        text = signedFixed(value, shown);
        if (static_cast<int>(text.size()) <= space) return padLeft(std::move(text), width);
    }
    // Not even its whole number fits: the exponent form. Where that does not fit either, the
    // shorter of the two is written.
    std::string compact = compactExponent(value, space);
    return padLeft(compact.size() < text.size() ? std::move(compact) : std::move(text), width);
}

std::string formatExponent(double value, int width) {
    if (!std::isfinite(value)) return notANumber(width);
    const int fieldDecimals = std::max(width - 7, 1);
    ExponentParts parts = exponentParts(std::fabs(value), fieldDecimals);
    // A three-digit exponent takes the place of one mantissa digit, so the field keeps its width.
    if (std::abs(parts.exponent) >= 100) parts = exponentParts(std::fabs(value), fieldDecimals - 1);
    std::string text = value < 0 ? "-" : " ";
    text += parts.mantissa;
    text += 'E';
    text += parts.exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(parts.exponent);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return padLeft(text, width);
}

} // namespace barnvent
