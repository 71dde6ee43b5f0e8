#include "console/decimal_text.h"

// {fmt}'s shortest digits are the standard library's to_chars in header-only form: they build
// wherever a C++20 compiler does, also where the standard library lacks floating-point to_chars.
// Its format string is compiled and no locale is asked for a digit grouping, so that a build
// carries only the code of that one form (FMT_HEADER_ONLY and FMT_STATIC_THOUSANDS_SEPARATOR are
// set by the build). Fixed point and reading go through the C library, whose printf and strtod are
// correctly rounded in glibc and in musl (the web page's) alike, and which the web page's program
// holds anyway; the program never changes LC_NUMERIC, so both keep the C locale's point.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fmt/compile.h>
#include <fmt/format.h>

namespace barnvent {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips the digits from `at`; tells how many there were.
std::size_t skipDigits(std::string_view text, std::size_t& at) {
    const std::size_t from = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    return at - from;
}

// The C form of a number: an optional minus, digits with at most one point among them (one digit
// at least), and an optional exponent with digits. strtod would also take blanks ahead, a plus,
// hexadecimal, "inf" and "nan", which a typed number never is.
bool isDecimalForm(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && text[at] == '-') ++at;
    std::size_t digits = skipDigits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits += skipDigits(text, at);
    }
    if (digits == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (skipDigits(text, at) == 0) return false;
    }
    return at == text.size();
}
} // namespace

DecimalDigits shortestDigits(double magnitude) {
    // {fmt}'s plain form is the shortest one, either in fixed point ("0.0015", "490.375") or with
    // an exponent ("1.5e+16", "5e-324").
    std::array<char, 32> buffer{};
    const char* const begin = buffer.data();
    const char* const end = fmt::format_to_n(buffer.data(), buffer.size(), FMT_COMPILE("{}"), magnitude).out;
    const char* const e = std::find(begin, end, 'e');
    DecimalDigits decimal;
    decimal.digits.reserve(20);
    int wholeDigits = 0;
    bool pointSeen = false;
    for (const char* c = begin; c != e; ++c) {
        if (*c == '.') {
            pointSeen = true;
        } else if (isDigit(*c)) {
            decimal.digits.push_back(*c);
            if (!pointSeen) ++wholeDigits;
        }
    }
    int exponent = 0;
    if (e != end) {
        const char* exponentBegin = e + 1;
        if (exponentBegin != end && *exponentBegin == '+') ++exponentBegin;
        std::from_chars(exponentBegin, end, exponent);
    }
    decimal.pointPosition = wholeDigits + exponent;
    // Zeros ahead of the first digit ("0.0015") and behind the last ("1500") are not digits of
    // the value; zero itself keeps one.
    const std::size_t first = std::min(decimal.digits.find_first_not_of('0'), decimal.digits.size() - 1);
    decimal.digits.erase(0, first);
    decimal.pointPosition -= static_cast<int>(first);
    const std::size_t last = decimal.digits.find_last_not_of('0');
    decimal.digits.resize(last == std::string::npos ? 1 : last + 1);
    if (decimal.digits == "0") decimal.pointPosition = 1;
    return decimal;
}

std::string fixedDecimals(double value, int decimals) {
    const int precision = std::max(decimals, 0);
    const int length = std::snprintf(nullptr, 0, "%.*f", precision, value);
    if (length <= 0) return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", precision, value);
    text.pop_back();
    return text;
}

std::optional<double> parseDecimal(std::string_view text) {
    if (!isDecimalForm(text)) return std::nullopt;
    const std::string terminated(text);
    const double value = std::strtod(terminated.c_str(), nullptr);
    if (!std::isfinite(value)) return std::nullopt;
    // A number too small for a double reads as zero: out of range, unless it was zero.
    if (value == 0) {
        const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
        if (mantissa.find_first_of("123456789") != std::string_view::npos) return std::nullopt;
    }
    return value;
}

} // namespace barnvent
