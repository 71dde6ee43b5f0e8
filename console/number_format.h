#pragma once

#include <string>

namespace barnvent {

// Numbers as the console writes them, right-aligned in a field of `width` characters.
//
// Rounding is half away from zero on the shortest decimal form of the value, the one that reads
// back as the same double: that is the number the user typed, so 1.45 shows as 1.5 although its
// binary value lies just below the half, and 2.5 shows as 3.
//
// No number breaks the screen it stands on, and none loses digits it has room for. A fixed-point
// number wider than its field may take the room that its screen leaves free beside the field,
// `room` characters in all (never less than the field itself). A number that does not fit that
// space with its decimals gives up decimals, one at a time and each time rounded again from the
// value (-21.99 in a field of 5 shows as -22.0); one that does not fit even without decimals is
// written in the compact exponent form with as many digits as the space holds: a minus sign when
// negative, one digit, the point and further digits (no point when none fits), E, and the exponent
// with a minus sign only when it is negative and without leading zeros (1.5E15, -2E304). That form
// needs at most 6 characters, so every finite value fits a field of 6; a positive one fits a field
// of 5.
//
// The exponent form of the heat coefficients keeps its field for any exponent: a three-digit
// exponent takes the place of one mantissa digit.
//
// A value that is not a finite number fills its field with asterisks. The screens never let such a
// value be stored, so this is the last guard against writing "nan" or "inf", not something a user
// sees.

// Fixed point with `decimals` digits after the point (no point when there are none); a minus sign
// only when the rounded value is below zero.
std::string formatFixed(double value, int width, int decimals, int room);
inline std::string formatFixed(double value, int width, int decimals) {
    return formatFixed(value, width, decimals, width);
}

// Exponent form: a sign position (blank or minus), one digit, a point, max(width - 7, 1) digits,
// E, the exponent's sign and two exponent digits; a three-digit exponent has one mantissa digit
// fewer (no point when none is left).
std::string formatExponent(double value, int width);

} // namespace barnvent
