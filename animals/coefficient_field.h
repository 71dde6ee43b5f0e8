#pragma once

namespace barnvent {

// The field of a heat coefficient on the cow, hen and other-animal screens, in exponent form: a
// sign position, one digit, the point, four decimals, E, the exponent's sign and two digits.
constexpr int coefficientWidth = 11;

} // namespace barnvent
