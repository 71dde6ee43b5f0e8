#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace barnvent {

// The decimal text of doubles: every number the program writes or reads passes through these
// three routines, so that every build of the program (in a terminal or in a web page) shows the
// same digits and takes the same typed numbers.

// A magnitude as decimal digits: 0.d1d2d3... times ten to the power `pointPosition`.
struct DecimalDigits {
    std::string digits; // the first is not 0, except for zero itself ("0"); the last is not 0
    int pointPosition = 1;
};

// The shortest decimal digits that read back as the same double (the nearest such digits to the
// value where there is a choice). `magnitude` is finite and not negative.
DecimalDigits shortestDigits(double magnitude);

// A finite value in fixed point with exactly `decimals` digits after the point (no point when
// there are none), correctly rounded from its binary value: ties to even, as printf does.
std::string fixedDecimals(double value, int decimals);

// A number in the C form (an optional minus sign, digits, an optional point, an optional
// exponent) as the nearest double, when all of `text` is such a number and its value is finite and
// not so small that it reads as zero although it has digits other than 0.
std::optional<double> parseDecimal(std::string_view text);

} // namespace barnvent
