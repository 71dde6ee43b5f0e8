#include "console/decimal_text.h"

// {fmt}'s shortest digits and fixed point, and fast_float's reading, are the standard
// library's own algorithms in header-only form: they build wherever a C++20 compiler does, also
// where the standard library lacks floating-point to_chars and from_chars. The format strings
// are compiled and no locale is asked for a digit grouping, so that a build carries only the code
// of these two forms (FMT_HEADER_ONLY and FMT_STATIC_THOUSANDS_SEPARATOR are set by the build).
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fast_float/fast_float.h>
#include <fmt/compile.h>
#include <fmt/format.h>
#include <system_error>

namespace barnvent {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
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
    return fmt::format(FMT_COMPILE("{:.{}f}"), value, std::max(decimals, 0));
}

std::optional<double> parseDecimal(std::string_view text) {
    const char* const end = text.data() + text.size();
    double value = 0;
    const auto [stop, error] = fast_float::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    // A number too small for a double reads as zero: out of range, unless it was zero.
    if (value == 0) {
        const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
        if (mantissa.find_first_of("123456789") != std::string_view::npos) return std::nullopt;
    }
    return value;
}

} // namespace barnvent
