#include "console/number_format.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <span>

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
        {340, 4, 0, " 340"},        {0.0050, 8, 5, " 0.00500"},  {9.5, 5, 2, " 9.50"},
        {123456, 5, 0, "1.2E5"},    {999.96, 6, 1, "1000.0"},    {-0.001, 5, 2, " 0.00"},
        {0.5, 1, 0, "1"},           {-0.5, 2, 0, "-1"},          {0.49999999999999994, 1, 0, "0"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.width, c.decimals), c.expected)
            << c.value << " width " << c.width << " decimals " << c.decimals;
    }
}

TEST(NumberFormat, HalvesRoundAsTheUserTypedThem) {
    // Each of these lies just below the half in binary; its shortest decimal form is the half.
    const FixedCase cases[] = {
        {1.45, 5, 1, "  1.5"},   {0.15, 3, 1, "0.2"},      {-1.45, 4, 1, "-1.5"},
        {1.005, 4, 2, "1.01"},   {2.675, 4, 2, "2.68"},    {0.125, 4, 2, "0.13"},
        {2.5, 1, 0, "3"},        {1.25, 3, 1, "1.3"},      {8.345, 8, 2, "    8.35"},
        {0.0005, 5, 3, "0.001"}, {1.44999, 5, 1, "  1.4"}, {0.05, 8, 1, "     0.1"},
        {0.045, 4, 2, "0.05"},   {-0.05, 4, 1, "-0.1"},
    };
    for (const FixedCase& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.width, c.decimals), c.expected)
            << c.value << " width " << c.width << " decimals " << c.decimals;
    }
    const struct {
        double value;
        int width;
        const char* expected;
    } exponents[] = {
        {9.9995, 10, " 1.000E+01"},    {9.9995, 11, " 9.9995E+00"},    {1.00005, 11, " 1.0001E+00"},
        {-4.44445, 11, "-4.4445E+00"}, {0.00012345, 10, " 1.235E-04"},
    };
    for (const auto& c : exponents) {
        EXPECT_EQ(formatExponent(c.value, c.width), c.expected) << c.value << " width " << c.width;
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
        {1e100, 11, " 1.000E+100"}, // a three-digit exponent takes a mantissa digit's place
        {-1.5e-300, 11, "-1.500E-300"},
        {-1.7976931348623157e308, 10, "-1.80E+308"},
        {9.99996e99, 11, " 1.000E+100"},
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

struct RoomCase {
    double value;
    int width;
    int decimals;
    int room;
    const char* expected;
};

void expectFormats(std::span<const RoomCase> cases) {
    for (const RoomCase& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.width, c.decimals, c.room), c.expected)
            << c.value << " width " << c.width << " decimals " << c.decimals << " room " << c.room;
    }
}

TEST(NumberFormat, ANumberWiderThanItsFieldTakesTheRoomBesideIt) {
    const RoomCase cases[] = {
        {123456, 5, 0, 7, "123456"},    // a six-digit herd in a field of 5 with 2 columns free
        {1234567, 5, 0, 7, "1234567"},  // fills the room exactly
        {12345678, 5, 0, 7, "1.235E7"}, // one more: the exponent form, as many digits as fit
        {-1234567, 5, 0, 7, "-1.23E6"},
        {1e15, 5, 0, 5, " 1E15"},   // no room beside the field
        {1.5e15, 5, 0, 5, " 2E15"}, // the mantissa rounds half away from zero
        {9.96e9, 5, 0, 5, " 1E10"}, // a carry into the exponent
        {1e20, 3, 0, 3, "1E20"},    // wider than a narrow field, as narrow as it can be
        {1.7976931348623157e308, 7, 0, 9, "1.798E308"},
        {-1.7976931348623157e308, 5, 1, 7, "-2E308"},
        {1.7976931348623157e308, 8, 1, 10, "1.7977E308"},
        {5.5428571428571428e14, 8, 1, 10, "5.54286E14"},
        {1.1111111111111111e24, 5, 1, 7, "1.11E24"},
        {2.5e304, 5, 1, 5, "3E304"},
        {-99999.95, 8, 1, 8, " -100000"}, // -100000.0 is one column too many: no decimal
        {99.99, 6, 1, 6, " 100.0"},
        {1e300, 8, 5, 10, "   1E300"}, // no zeros beyond the value's own digits
    };
    expectFormats(cases);
}

TEST(NumberFormat, ANumberTooWideGivesUpDecimalsBeforeItsDigits) {
    const RoomCase cases[] = {
        {-21.99, 5, 2, 5, "-22.0"},           // a flow below the axis in the CO2 label's field
        {18645.5, 5, 1, 5, "18646"},          // a flow tick: the half rounds away from zero
        {-73528682.4, 8, 1, 10, "-73528682"}, // a panel heat with two columns free beside it
        {-73528682.4, 8, 1, 11, "-73528682.4"},
        {9.996, 4, 2, 4, "10.0"}, // the carry makes it wider; one decimal still fits
        {99.96, 4, 2, 4, " 100"}, // rounded again from the value: 100.0 does not fit, 100 does
        {-9.96, 4, 2, 4, " -10"}, // -9.96 to one decimal is -10.0, one column too many
        {1.45, 3, 2, 3, "1.5"},   // rounded from the digits typed, not from the binary value
        {-1.25, 4, 3, 4, "-1.3"},
        {123456.75, 5, 2, 8, "123456.8"},
        {123456.75, 5, 2, 6, "123457"},
        {99999.5, 5, 1, 5, "1.0E5"}, // its whole number would take 6: the exponent form
        {-0.004, 4, 3, 4, "0.00"},   // a sign that no digit shows is not written
    };
    expectFormats(cases);
}

TEST(NumberFormat, EveryFiniteValueFitsAFieldOfSix) {
    const double values[] = {std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max(),
                             1e100,
                             -1e100,
                             9.9999e99,
                             -9.9999e99,
                             1e15,
                             -123456789.0,
                             0.5,
                             -0.5};
    for (double value : values) {
        for (int decimals : {0, 1, 2, 3, 5}) {
            EXPECT_LE(formatFixed(value, 6, decimals).size(), 6U) << value << " decimals " << decimals;
            if (value > 0) {
                EXPECT_EQ(formatFixed(value, 5, decimals).size(), 5U) << value;
            }
        }
    }
    for (double value : values) {
        EXPECT_EQ(formatExponent(value, 10).size(), 10U) << value;
        EXPECT_EQ(formatExponent(value, 11).size(), 11U) << value;
    }
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::denorm_min(), 8, 5), " 0.00000");
    EXPECT_EQ(formatExponent(std::numeric_limits<double>::denorm_min(), 11), " 5.000E-324");
}

} // namespace
} // namespace barnvent
