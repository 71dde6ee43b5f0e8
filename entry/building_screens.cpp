#include "entry/building_screens.h"

#include "entry/units.h"
#include "entry/value_entry.h"
#include "entry/value_screens.h"
#include "scenario/scenario.h"

#include <array>
#include <cmath>
#include <span>
#include <string_view>

namespace barnvent {

namespace {

void updatePerimeterLoss(Scenario& scenario) {
    scenario.perimeterLoss = scenario.perimeterFactor * scenario.perimeter;
}

constexpr std::array<std::string_view, 3> heading{
    "    NOW ENTER THE BUILDING THERMAL CHARACTERISTICS",
    "    ----------------------------------------------",
    "    (you will have chances to change values later)",
};
constexpr std::array<std::string_view, 1> uaLines{"    Enter the building shell overall UA value, W/K"};
constexpr std::array<std::string_view, 1> perimeterLines{"    Enter the length of the building perimeter, m"};
constexpr std::array<std::string_view, 2> factorLines{
    "    Enter the perimeter heat loss factor, W/m-K",
    "   (ASHRAE Handbook of Fundamentals, 1985, p. 25.9)",
};

// The perimeter heat loss is kept as a number: a perimeter and factor whose product would not be
// one are turned away.
bool perimeterLossIsFinite(const Scenario& scenario) {
    return std::isfinite(scenario.perimeterFactor * scenario.perimeter);
}

// The shell values have no upper limit; a negative one is erased and typed again. The factor
// comes after the perimeter, so its entry is where their product is checked.
constexpr std::array<EntryPrompt, 3> prompts{{
    {uaLines, "                      UA = ", &Scenario::shellUA, notNegative, AfterRead::lineBreak},
    {perimeterLines, "                      P = ", &Scenario::perimeter, notNegative, AfterRead::lineBreak},
    {factorLines, "                      F = ", &Scenario::perimeterFactor, notNegative, AfterRead::nothing,
     asTyped, perimeterLossIsFinite},
}};

constexpr FramedEntryScreen entryScreen{heading, prompts, updatePerimeterLoss};

// Typing UA again leaves the perimeter loss alone; typing P or F recomputes it.
constexpr std::array<ValueChange, 3> changes{{
    {'U', 28, 8, &Scenario::shellUA, asTyped, nullptr},
    {'P', 27, 12, &Scenario::perimeter, asTyped, updatePerimeterLoss, perimeterLossIsFinite},
    {'F', 27, 17, &Scenario::perimeterFactor, asTyped, updatePerimeterLoss, perimeterLossIsFinite},
}};

constexpr ChangeBox changeBox{
    "You now may change the above values, if you wish.",
    "(u) UA value, (p) Perimeter, (f) F value, or (n) None",
    "enter your choice (u,p,f,n)",
    "UPFN",
    changes,
};

} // namespace

void enterBuildingData(Session& session) {
    runFramedEntryScreen(session, entryScreen);
}

void changeBuildingData(Session& session) {
    runChangeBox(session, changeBox);
}

} // namespace barnvent
