// The numbers the program reads, from any text: parseDecimal and the typed line's
// parseNumberToken against the C library's strtod (correctly rounded too, and another
// implementation) and the standard library's from_chars. Whatever the text, it must hold:
// - a number is taken exactly when the text has the form the routine documents and its value is
//   finite and, where it has a digit other than 0, not read as zero; never nan or inf;
// - the value taken is strtod's to the last bit (the sign of zero too), and from_chars' where
//   that takes the whole text;
// - the shortest digits of the value read back as the value;
// - the value as the console writes it fills its field exactly, shows no asterisks, nan or inf,
//   a minus sign only for a value below zero, and in fixed point lies within half a unit of its
//   last digit of the value.
//
// The input is the text.

#include "console/decimal_text.h"
#include "console/line_input.h"
#include "console/number_format.h"
#include "tests/fuzz/fuzz_check.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace barnvent {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t digitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) ++end;
    return end - at;
}

// The forms the two readers document, checked here on their own.
enum class Form {
    decimal, // parseDecimal: -?(D+(.D*)?|.D+)([eE][+-]?D+)?, the C form without a plus sign
    token,   // parseNumberToken: [+-]?D+(.D+)?([eE][+-]?D+)?
};

bool hasForm(std::string_view text, Form form) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || (form == Form::token && text[at] == '+'))) ++at;
    const std::size_t whole = digitsFrom(text, at);
    at += whole;
    std::size_t fraction = 0;
    bool point = false;
    if (at < text.size() && text[at] == '.') {
        point = true;
        fraction = digitsFrom(text, at + 1);
        at += 1 + fraction;
    }
    if (form == Form::token && (whole == 0 || (point && fraction == 0))) return false;
    if (whole + fraction == 0) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exponent = digitsFrom(text, at);
        if (exponent == 0) return false;
        at += exponent;
    }
    return at == text.size();
}

bool sameDouble(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// What a reader of `form` must give for `text`: strtod's value where the text has the form and
// the value is finite and not a number with digits read as zero.
std::optional<double> expectedValue(std::string_view text, Form form) {
    if (!hasForm(text, form)) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    const double value = std::strtod(copy.c_str(), &end);
    require(end == copy.c_str() + copy.size(), "strtod did not take a text of the C form whole");
    if (!std::isfinite(value)) return std::nullopt;
    const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
    if (value == 0 && mantissa.find_first_of("123456789") != std::string_view::npos) return std::nullopt;
    return value;
}

void requireSameReading(std::optional<double> got, std::optional<double> expected, const char* broken) {
    require(got.has_value() == expected.has_value() && (!got || sameDouble(*got, *expected)), broken);
}

void requireShortestDigitsReadBack(double value) {
    const DecimalDigits decimal = shortestDigits(std::fabs(value));
    const std::string& digits = decimal.digits;
    require(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos,
            "the shortest digits are not digits");
    require(digits == "0" || (digits.front() != '0' && digits.back() != '0'),
            "the shortest digits begin or end with a 0");
    const std::string text = "0." + digits + "e" + std::to_string(decimal.pointPosition);
    const std::optional<double> back = parseDecimal(text);
    require(back && sameDouble(*back, std::fabs(value)), "the shortest digits do not read back as the value");
}

double ulp(double x) {
    return std::nextafter(std::fabs(x), INFINITY) - std::fabs(x);
}

void requireWritten(double value, int width, int decimals) {
    const std::string fixed = formatFixed(value, width, decimals);
    require(static_cast<int>(fixed.size()) == width, "a number in fixed point does not fill its field");
    require(fixed.find_first_of("*nN") == std::string::npos && fixed.find_first_of("iI") == std::string::npos,
            "a finite number was written as asterisks, nan or inf");
    require(fixed.find('-') == std::string::npos || value < 0, "a number not below zero shows a minus sign");
    const std::size_t first = fixed.find_first_not_of(' ');
    require(first != std::string::npos, "a number was written as blanks");
    const std::string shown = fixed.substr(first);
    if (shown.find('E') == std::string::npos) {
        const std::optional<double> back = parseNumberToken(shown);
        require(back.has_value(), "a number in fixed point does not read back");
        const std::size_t point = shown.find('.');
        const int places = point == std::string::npos ? 0 : static_cast<int>(shown.size() - point - 1);
        const double halfUnit = 0.5 * std::pow(10.0, -places);
        require(std::fabs(*back - value) <=
                    halfUnit * (1 + 1e-15) + 2 * ulp(std::fmax(std::fabs(value), std::fabs(*back))),
                "a number in fixed point lies further than half a unit of its last digit from the value");
    }
    const int exponentWidth = width + 2; // the exponent form's fields are 8 and more
    const std::string exponent = formatExponent(value, exponentWidth);
    require(static_cast<int>(exponent.size()) == exponentWidth,
            "a number in the exponent form does not fill its field");
    require(exponent.find_first_of("*nNiI") == std::string::npos,
            "a finite number was written as asterisks, nan or inf in the exponent form");
}

} // namespace
} // namespace barnvent

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace barnvent;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<double> decimal = parseDecimal(text);
    if (decimal) require(std::isfinite(*decimal), "parseDecimal gave nan or inf");
    requireSameReading(decimal, expectedValue(text, Form::decimal), "parseDecimal differs from strtod");

    double standard = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), standard);
    if (decimal && error == std::errc{} && stop == text.data() + text.size() && std::isfinite(standard)) {
        require(sameDouble(*decimal, standard), "parseDecimal differs from std::from_chars");
    }

    const std::optional<double> token = parseNumberToken(text);
    requireSameReading(token, expectedValue(text, Form::token), "parseNumberToken differs from strtod");

    for (const std::optional<double> value : {decimal, token}) {
        if (!value) continue;
        requireShortestDigitsReadBack(*value);
        const int width = 6 + static_cast<int>(size % 11);
        const int decimals = static_cast<int>(size % 6);
        requireWritten(*value, width, decimals);
    }
    return 0;
}
