#include "console/decimal_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace barnvent {
namespace {

// Where the standard library has floating-point to_chars and from_chars (GCC's does), the
// decimal text must give exactly their digits: the screens read the same in every build.

DecimalDigits standardShortestDigits(double magnitude) {
    char text[64];
    const char* const end =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific).ptr;
    const std::string_view form(text, static_cast<std::size_t>(end - text));
    const std::size_t e = form.find('e');
    DecimalDigits decimal;
    decimal.digits = std::string(1, form[0]);
    if (e > 2) decimal.digits += form.substr(2, e - 2);
    int exponent = 0;
    std::string_view exponentText = form.substr(e + 1);
    if (exponentText.starts_with('+')) exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    decimal.pointPosition = exponent + 1;
    return decimal;
}

std::string standardFixed(double value, int decimals) {
    std::vector<char> text(400);
    const char* const end =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals).ptr;
    return {text.data(), static_cast<std::size_t>(end - text.data())};
}

std::optional<double> standardParse(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Doubles of every kind: any bit pattern (subnormals, the largest exponents), and the short
// decimals a person types, whose shortest digits are few.
std::vector<double> sampleValues() {
    std::vector<double> values{0.0,
                               1.0,
                               0.1,
                               1.45,
                               2.5,
                               0.125,
                               9.995,
                               1e15,
                               1e16,
                               1e21,
                               1e-5,
                               1e-7,
                               123456789012345678.0,
                               std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::denorm_min()};
    std::mt19937_64 random(20240521);
    while (values.size() < 40000) {
        const double any = std::fabs(std::bit_cast<double>(random()));
        if (std::isfinite(any)) values.push_back(any);
        const auto typed =
            static_cast<double>(random() % 2000000) / std::pow(10.0, static_cast<double>(random() % 9));
        values.push_back(typed);
    }
    return values;
}

TEST(DecimalText, ShortestDigitsAreTheStandardLibrarys) {
    for (const double value : sampleValues()) {
        const DecimalDigits expected = standardShortestDigits(value);
        const DecimalDigits digits = shortestDigits(value);
        ASSERT_EQ(digits.digits, expected.digits) << value;
        ASSERT_EQ(digits.pointPosition, expected.pointPosition) << value;
    }
}

TEST(DecimalText, ShortestDigitsOfSmallCases) {
    struct Case {
        double value;
        std::string digits;
        int pointPosition;
    };
    for (const Case& c : std::vector<Case>{{0.0, "0", 1},
                                           {1.0, "1", 1},
                                           {1500.0, "15", 4},
                                           {0.0015, "15", -2},
                                           {490.375, "490375", 3},
                                           {1.5e16, "15", 17},
                                           {5e-324, "5", -323}}) {
        const DecimalDigits digits = shortestDigits(c.value);
        EXPECT_EQ(digits.digits, c.digits) << c.value;
        EXPECT_EQ(digits.pointPosition, c.pointPosition) << c.value;
    }
}

TEST(DecimalText, FixedDecimalsAreTheStandardLibrarys) {
    int decimals = 0;
    for (const double value : sampleValues()) {
        if (value > 1e30) continue;
        decimals = (decimals + 1) % 9;
        ASSERT_EQ(fixedDecimals(value, decimals), standardFixed(value, decimals)) << value;
        ASSERT_EQ(fixedDecimals(-value, decimals), standardFixed(-value, decimals)) << value;
    }
    // Ties round to even on the binary value, which is exact here.
    EXPECT_EQ(fixedDecimals(0.125, 2), "0.12");
    EXPECT_EQ(fixedDecimals(0.375, 2), "0.38");
    EXPECT_EQ(fixedDecimals(2.5, 0), "2");
    EXPECT_EQ(fixedDecimals(-0.0001, 2), "-0.00");
    EXPECT_EQ(fixedDecimals(std::numeric_limits<double>::max(), 1).size(), 311U);
}

TEST(DecimalText, ReadsWhatTheStandardLibraryReads) {
    std::vector<std::string> texts{"0",
                                   "-0",
                                   "1",
                                   "1.",
                                   ".5",
                                   "1.45",
                                   "-2.5e3",
                                   "1E-5",
                                   "1e+5",
                                   "0e999",
                                   "0.000e-999",
                                   "1e-310",
                                   "3e-324",
                                   "2e-324",
                                   "1e-400",
                                   "1e400",
                                   "1.7976931348623157e308",
                                   "1.7976931348623159e308",
                                   "2.4703282292062328e-324",
                                   "2.4703282292062327e-324",
                                   "",
                                   "-",
                                   "+1",
                                   "1e",
                                   "1e+",
                                   "0x10",
                                   "inf",
                                   "nan",
                                   "1 ",
                                   " 1",
                                   "1,5",
                                   "--1"};
    for (const double value : sampleValues()) {
        texts.push_back(std::to_string(value));
        char text[64];
        const char* const end = std::to_chars(text, text + sizeof text, value).ptr;
        texts.emplace_back(text, static_cast<std::size_t>(end - text));
    }
    for (const std::string& text : texts) {
        const std::optional<double> expected = standardParse(text);
        const std::optional<double> value = parseDecimal(text);
        ASSERT_EQ(value.has_value(), expected.has_value()) << text;
        if (value) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*value), std::bit_cast<std::uint64_t>(*expected)) << text;
        }
    }
}

TEST(DecimalText, NumbersBeyondADoubleAreNotRead) {
    for (const std::string_view text : {"1e400", "-1e400", "1e-400", "2e-324", "0.0000001e-320"}) {
        EXPECT_FALSE(parseDecimal(text).has_value()) << text;
    }
    EXPECT_EQ(parseDecimal("0e-400"), 0.0);
}

} // namespace
} // namespace barnvent
