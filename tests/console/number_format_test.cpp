#include "console/number_format.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace barnvent {
namespace {

struct FixedCase {
    double value;
    int width;
    int decimals;
    const char* expected;
};

TEST(NumberFormat, FixedPointRoundsHalfAwayFromZero) {
    const FixedCase cases[] = {
        {2.5, 1, 0, "3"},           {-2.5, 1, 0, "-3"},          {3.5, 3, 0, "  4"},
        {0.125, 4, 2, "0.13"},      {-0.125, 5, 2, "-0.13"},     {70.6, 3, 0, " 71"},
        {12.5, 9, 0, "       13"},  {-3, 12, 0, "          -3"}, {101.325, 8, 3, " 101.325"},
        {101.325, 7, 3, "101.325"}, {0, 5, 1, "  0.0"},          {80, 5, 0, "   80"},
        {340, 4, 0, " 340"},        {1.005, 4, 2, "1.00"}, // 1.005 is just below the half in binary
        {0.0050, 8, 5, " 0.00500"}, {9.5, 5, 2, " 9.50"},        {123456, 5, 0, "123456"},
        {999.96, 5, 1, "1000.0"},   {-0.001, 5, 2, " 0.00"},     {1e20, 3, 0, "100000000000000000000"},
        {0.5, 1, 0, "1"},           {-0.5, 2, 0, "-1"},          {0.49999999999999994, 1, 0, "0"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.width, c.decimals), c.expected)
            << c.value << " width " << c.width << " decimals " << c.decimals;
    }
}

struct ExponentCase {
    double value;
    int width;
    const char* expected;
};

TEST(NumberFormat, ExponentFormFillsItsField) {
    const ExponentCase cases[] = {
        {1.8603, 11, " 1.8603E+00"},
        {-0.0005268, 11, "-5.2680E-04"},
        {-0.078, 11, "-7.8000E-02"},
        {4.74, 10, " 4.740E+00"},
        {0, 10, " 0.000E+00"},
        {0, 11, " 0.0000E+00"},
        {-0.002, 11, "-2.0000E-03"},
        {9.99996, 11, " 1.0000E+01"},
        {1e100, 11, " 1.0000E+100"},
        {-1.5e-300, 11, "-1.5000E-300"},
        {12345.678, 8, " 1.2E+04"},
        {12345.678, 3, " 1.2E+04"},
        {0.000575092, 11, " 5.7509E-04"},
        {2.5, 8, " 2.5E+00"},
        {0.125, 9, " 1.25E-01"},
        {0.00125, 9, " 1.25E-03"},
        {1.25, 8, " 1.3E+00"}, // exact half rounds away from zero
    };
    for (const ExponentCase& c : cases) {
        EXPECT_EQ(formatExponent(c.value, c.width), c.expected) << c.value << " width " << c.width;
    }
}

TEST(NumberFormat, NonFiniteValuesNeverShowAsNanOrInf) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (double value : values) {
        EXPECT_EQ(formatFixed(value, 6, 2), "******");
        EXPECT_EQ(formatExponent(value, 11), "***********");
    }
}

TEST(NumberFormat, HugeAndTinyFiniteValuesAreWrittenWhole) {
    const std::string big = formatFixed(std::numeric_limits<double>::max(), 5, 0);
    EXPECT_EQ(big.size(), 309U);
    EXPECT_EQ(big.substr(0, 4), "1797");
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::denorm_min(), 8, 5), " 0.00000");
    EXPECT_EQ(formatExponent(std::numeric_limits<double>::denorm_min(), 11), " 4.9407E-324");
}

} // namespace
} // namespace barnvent
