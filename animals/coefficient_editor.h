#pragma once

#include "console/console.h"
#include "scenario/heat_coefficients.h"
#include "session/session.h"

#include <array>
#include <functional>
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
using CoefficientRows = std::array<CoefficientRow, 3>;

// How a coefficient screen asks for a new value in place of its question.
struct ValuePrompt {
    int x = 1; // where the prompt is written
    int y = 1;
    int colour = 0;                   // of the prompt and the typed value
    bool colourOnEveryAnswer = false; // the colour is taken as soon as the question is answered, n too
    bool clearsRow = false;           // the rest of the row is cleared before the prompt
    int blanksAfter = 0;              // blanks written behind the prompt
    int entryX = 0;                   // where the value is typed; 0: right behind what was written
};

// What the a, b, c coefficient screens of the cows, the hens and the other animals do not share,
// beyond how the screen itself is drawn.
struct CoefficientEditor {
    HeatKind kind = HeatKind::sensible;
    AnimalSlot slot = AnimalSlot::dairyCows;
    const CoefficientRows* rows = nullptr;
    ValuePrompt prompt;
};

// Draws the screen with the coefficients as they stand and leaves the cursor where the question
// waits.
using ShowCoefficientScreen = std::function<void(Console&, const HeatPolynomial&)>;

// The loop of every a, b, c coefficient screen: the screen, its question, and a new value of the
// coefficient chosen, until the answer is n.
void editCoefficients(Session& session, const CoefficientEditor& editor, const ShowCoefficientScreen& show);

} // namespace barnvent
