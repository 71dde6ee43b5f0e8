#pragma once

#include "scenario/heat_coefficients.h"

#include <string_view>

namespace barnvent {

// The field of a heat coefficient on the cow, hen and other-animal screens, in exponent form: a
// sign position, one digit, the point, four decimals, E, the exponent's sign and two digits.
constexpr int coefficientWidth = 11;

// One coefficient's row on a coefficient screen: its label before the value and the prompt that
// asks for a new value of it.
struct CoefficientRow {
    Term term;
    std::string_view label;
    std::string_view changePrompt;
};

} // namespace barnvent
