#pragma once

#include <string>

namespace barnvent {

// Numbers as the console writes them, right-aligned in a field of `width` characters; an item
// longer than its field is written whole. Rounding is half away from zero on the exact binary
// value. A value that is not a finite number is written as asterisks filling its field.

// Fixed point with `decimals` digits after the point (no point when there are none); a minus sign
// only when the rounded value is below zero.
std::string formatFixed(double value, int width, int decimals);

// Exponent form: a sign position (blank or minus), one digit, a point, max(width - 7, 1) digits,
// E, the exponent's sign and at least two exponent digits.
std::string formatExponent(double value, int width);

} // namespace barnvent
