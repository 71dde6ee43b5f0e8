#pragma once

#include "design/design_fields.h"
#include "entry/entry_rules.h"
#include "entry/units.h"
#include "scenario/heat_coefficients.h"
#include "scenario/scenario.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace barnvent {

// Where a design's value is kept in the scenario: a field, a swine class's count or one cell of
// the table of heat coefficients.
struct FieldPlace {
    double Scenario::*member = nullptr;
    int swineClass = -1;
    struct Cell {
        HeatKind kind = HeatKind::sensible;
        Term term = Term::a;
        AnimalSlot slot = AnimalSlot::dairyCows;
    };
    std::optional<Cell> cell;

    double& in(Scenario& scenario) const;
    double in(const Scenario& scenario) const;
};

// A design's value with the rule the PC screen that asks for it refuses a value by.
struct FieldRule {
    std::string key;
    std::string_view group;
    std::string label;
    std::string_view unit;
    std::optional<AnimalKind> kind;
    FieldPlace place;
    UnitConversion toStored = asTyped;
    ValueRange range = anyNumber;
    bool bodyMass = false; // above 0, as the herd screens take a mean body mass
};

// The rules in the order of designFields(), one for each of its fields.
std::span<const FieldRule> fieldRules();

// Why a typed value is refused by its rule, or nothing for a value the screen would take.
std::optional<std::string> refusalOf(const FieldRule& rule, double typed);

// A number as a design's problems name it: up to 15 significant digits.
std::string problemNumber(double value);

// The value to type for a stored one: the shortest decimal number that the field's conversion
// turns into exactly that stored value (80 for an ambient humidity of 0.8), so that a design
// written and read again holds the very same scenario.
double typedValueOf(const FieldRule& rule, double stored);

// The part of a design file that holds the herd of a kind: "/dairy", "/swine", ...
std::string herdSectionKey(AnimalKind kind);

// The scenario a run starts with: the program's defaults, and for the values the program has
// none of (the building and the inside conditions) those of its default dairy graph.
Scenario defaultDesignScenario();

} // namespace barnvent
