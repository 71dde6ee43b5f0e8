#include "console/line_input.h"

#include <gtest/gtest.h>
#include <optional>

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
