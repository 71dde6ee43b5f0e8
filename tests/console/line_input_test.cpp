#include "console/line_input.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace barnvent {
namespace {

TEST(NumberToken, Grammar) {
    struct Case {
        const char* token;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"12", 12},         {"-3", -3},     {"+4", 4},      {"2.50", 2.5}, {"1E3", 1000}, {"1e-3", 0.001},
        {"1.5E-3", 0.0015}, {"0", 0},       {"007", 7},     {"1e+2", 100}, {"1,5", {}},   {"5.", {}},
        {".5", {}},         {"1e", {}},     {"12abc", {}},  {"abc", {}},   {"-", {}},     {"+", {}},
        {"--3", {}},        {"1.2.3", {}},  {"1e5.5", {}},  {"0x10", {}},  {"inf", {}},   {"nan", {}},
        {"1e400", {}},      {"-1e400", {}}, {"1e-400", {}}, {"1E", {}},    {"e5", {}},    {"3e-", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseNumberToken(c.token), c.value) << c.token;
    }
}

TEST(NumberToken, EveryDigitOfALongNumberCounts) {
    const std::string digits35 = "12345678901234567890123456789012345";
    struct Case {
        std::string token;
        double value;
    };
    const Case cases[] = {
        {digits35, 12345678901234567890123456789012345.0},
        {"-" + digits35 + "e-20", -123456789012345.67890123456789012345},
        {"-0.000338535", -0.000338535},
        // Halfway between two doubles but for a 1 far behind the point, which decides it.
        {"9007199254740993." + std::string(20, '0') + "1", 9007199254740994.0},
        {"0." + std::string(123, '0') + "1", 1e-124},
        {std::string(126, '9'), 1e126},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseNumberToken(c.token), c.value) << c.token;
    }
}

TEST(LineBuffer, ALineOfBlanksHoldsNoToken) {
    const struct {
        const char* line;
        bool holdsToken;
    } cases[] = {
        {"", false},   {" ", false}, {"      ", false}, {"\t \x7f", false},
        {"  1", true}, {"x ", true}, {"-", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LineInput::holdsToken(c.line), c.holdsToken) << '"' << c.line << '"';
    }
}

TEST(LineBuffer, TokensAreSeparatedByBlanksAndControlCharacters) {
    LineInput input;
    input.setLine("  12 \t7.5   x ");
    ASSERT_TRUE(input.hasToken());
    EXPECT_EQ(input.takeToken(), "12");
    EXPECT_EQ(input.takeToken(), "7.5");
    EXPECT_EQ(input.takeToken(), "x");
    EXPECT_FALSE(input.hasToken());
    input.setLine("1 2 3");
    EXPECT_EQ(input.takeToken(), "1");
    input.dropLine();
    EXPECT_FALSE(input.hasToken());
}

} // namespace
} // namespace barnvent
