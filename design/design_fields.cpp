#include "design/design_fields.h"

#include "animals/herd_value_entry.h"
#include "console/decimal_text.h"
#include "design/field_rules.h"
#include "entry/entry_rules.h"
#include "entry/units.h"
#include "scenario/heat_coefficients.h"
#include "scenario/scenario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace barnvent {

namespace {

constexpr std::string_view outdoorGroup = "Outdoor assumptions";
constexpr std::string_view buildingGroup = "Building";
constexpr std::string_view insideGroup = "Inside conditions";
constexpr std::string_view animalsGroup = "Animals";

struct KindName {
    AnimalKind kind;
    std::string_view name;
};
constexpr std::array<KindName, 4> kindNames{{
    {AnimalKind::dairyCows, "dairy"},
    {AnimalKind::swine, "swine"},
    {AnimalKind::layers, "layers"},
    {AnimalKind::others, "others"},
}};

// The units of a heat polynomial's terms: per kg of body mass for every kind but other animals,
// whose coefficients are the whole herd's.
struct TermUnits {
    std::string_view keySuffix;
    std::string_view unit;
};
constexpr std::array<TermUnits, 3> perKgTerms{{
    {"a_W_per_kg", "W/kg"},
    {"b_W_per_kg_C", "W/(kg·°C)"},
    {"c_W_per_kg_C2", "W/(kg·°C²)"},
}};
constexpr std::array<TermUnits, 3> wholeHerdTerms{{
    {"a_W", "W"},
    {"b_W_per_C", "W/°C"},
    {"c_W_per_C2", "W/°C²"},
}};

struct HeatKindName {
    HeatKind kind;
    std::string_view key;
    std::string_view label;
};
constexpr std::array<HeatKindName, 2> editedHeatKinds{{
    {HeatKind::sensible, "sensible_heat", "sensible heat"},
    {HeatKind::latent, "latent_heat", "latent heat"},
}};

FieldRule valueRule(std::string key, std::string_view group, std::string_view label, std::string_view unit,
                    double Scenario::*member, ValueRange range, UnitConversion toStored = asTyped) {
    FieldRule rule;
    rule.key = std::move(key);
    rule.group = group;
    rule.label = label;
    rule.unit = unit;
    rule.place.member = member;
    rule.range = range;
    rule.toStored = toStored;
    return rule;
}

FieldRule herdRule(AnimalKind kind, std::string key, std::string label, std::string_view unit) {
    FieldRule rule;
    rule.key = herdSectionKey(kind) + std::move(key);
    rule.group = animalsGroup;
    rule.label = std::move(label);
    rule.unit = unit;
    rule.kind = kind;
    return rule;
}

// The six coefficients of one slot, sensible before latent, a, b, c in each: as the PC screens
// show them, one heat kind to a screen.
void addCoefficients(std::vector<FieldRule>& rules, AnimalKind kind, AnimalSlot slot,
                     const std::string& within, const std::string& labelPrefix) {
    const std::span<const TermUnits> terms = kind == AnimalKind::others ? wholeHerdTerms : perKgTerms;
    for (const HeatKindName& heat : editedHeatKinds) {
        for (std::size_t index = 0; index < terms.size(); ++index) {
            const Term term = allTerms[index];
            const std::string termName(1, static_cast<char>('a' + index));
            std::string key = within;
            key.append("/").append(heat.key).append("/").append(terms[index].keySuffix);
            std::string label = labelPrefix;
            label.append(heat.label).append(" ").append(termName);
            FieldRule rule = herdRule(kind, std::move(key), std::move(label), terms[index].unit);
            rule.place.cell = FieldPlace::Cell{heat.kind, term, slot};
            rules.push_back(std::move(rule));
        }
    }
}

void addHerdSize(std::vector<FieldRule>& rules, AnimalKind kind, std::string_view countLabel,
                 double Scenario::*count, double Scenario::*mass) {
    FieldRule countRule = herdRule(kind, "/count", std::string(countLabel), "");
    countRule.place.member = count;
    rules.push_back(std::move(countRule));
    FieldRule massRule = herdRule(kind, "/body_mass_kg", "Average body mass", "kg");
    massRule.place.member = mass;
    massRule.bodyMass = true;
    rules.push_back(std::move(massRule));
}

std::vector<FieldRule> buildRules() {
    std::vector<FieldRule> rules;
    rules.push_back(valueRule("/outdoor/elevation_m", outdoorGroup, "Elevation above sea level", "m",
                              &Scenario::elevation, elevationRange));
    rules.push_back(valueRule("/outdoor/supplemental_heat_kW", outdoorGroup, "Supplemental Heat", "kW",
                              &Scenario::supplementalHeat, supplementalHeatRange, fromKilowatts));
    rules.push_back(valueRule("/outdoor/ambient_CO2_ppm", outdoorGroup, "Ambient carbon dioxide", "ppm",
                              &Scenario::outsideCO2, ambientCO2Range, fromPpm));
    rules.push_back(valueRule("/outdoor/ambient_RH_percent", outdoorGroup, "Ambient relative humidity", "%",
                              &Scenario::outsideRH, ambientRHRange, fromPercent));
    rules.push_back(valueRule("/building/UA_W_per_K", buildingGroup, "UA value", "W/K", &Scenario::shellUA,
                              shellUARange));
    rules.push_back(valueRule("/building/perimeter_m", buildingGroup, "perimeter", "m", &Scenario::perimeter,
                              perimeterRange));
    rules.push_back(valueRule("/building/perimeter_factor_W_per_m_K", buildingGroup, "per. factor", "W/m-K",
                              &Scenario::perimeterFactor, perimeterFactorRange));
    rules.push_back(valueRule("/inside/temperature_C", insideGroup, "T(IN)", "°C", &Scenario::insideTemp,
                              insideTempRange));
    rules.push_back(valueRule("/inside/RH_percent", insideGroup, "RH", "%", &Scenario::insideRH,
                              insideRHRange, fromPercent));
    rules.push_back(valueRule("/inside/CO2_ppm", insideGroup, "CO2", "ppm", &Scenario::insideCO2,
                              insideCO2Range, fromPpm));

    addHerdSize(rules, AnimalKind::dairyCows, "Number of cows", &Scenario::cowCount, &Scenario::cowMass);
    addCoefficients(rules, AnimalKind::dairyCows, AnimalSlot::dairyCows, "", "");

    for (int swineClass = 0; swineClass < swineClassCount; ++swineClass) {
        const std::string within = "/classes/" + std::to_string(swineClass);
        const std::string mass =
            std::to_string(static_cast<int>(swineClassMass[static_cast<std::size_t>(swineClass)])) + " kg";
        FieldRule count = herdRule(AnimalKind::swine, within + "/count", "Number of pigs, " + mass, "");
        count.place.swineClass = swineClass;
        rules.push_back(std::move(count));
    }
    for (int swineClass = 0; swineClass < swineClassCount; ++swineClass) {
        const std::string within = "/classes/" + std::to_string(swineClass);
        const std::string mass =
            std::to_string(static_cast<int>(swineClassMass[static_cast<std::size_t>(swineClass)])) + " kg";
        addCoefficients(rules, AnimalKind::swine, swineClassSlot(swineClass), within, mass + " ");
    }

    addHerdSize(rules, AnimalKind::layers, "Number of layers", &Scenario::henCount, &Scenario::henMass);
    addCoefficients(rules, AnimalKind::layers, AnimalSlot::layingHens, "", "");

    addCoefficients(rules, AnimalKind::others, AnimalSlot::otherAnimals, "", "");
    return rules;
}

std::optional<double> boundOrNone(double bound) {
    if (bound == anyNumber.lowest || bound == anyNumber.highest) return std::nullopt;
    return bound;
}

std::vector<DesignField> buildFields() {
    const Scenario defaults = defaultDesignScenario();
    std::vector<DesignField> fields;
    for (const FieldRule& rule : fieldRules()) {
        DesignField field;
        field.key = rule.key;
        field.group = rule.group;
        field.label = rule.label;
        field.unit = rule.unit;
        field.kind = rule.kind;
        field.defaultValue = typedValueOf(rule, rule.place.in(defaults));
        field.min = boundOrNone(rule.range.lowest);
        field.max = boundOrNone(rule.range.highest);
        if (rule.bodyMass) {
            field.min = 0;
            field.minExcluded = true;
        }
        fields.push_back(field);
    }
    return fields;
}

} // namespace

double& FieldPlace::in(Scenario& scenario) const {
    if (member != nullptr) return scenario.*member;
    if (swineClass >= 0) return scenario.pigsPerClass[static_cast<std::size_t>(swineClass)];
    return scenario.heatCoefficients.at(cell->kind, cell->term, cell->slot);
}

double FieldPlace::in(const Scenario& scenario) const {
    if (member != nullptr) return scenario.*member;
    if (swineClass >= 0) return scenario.pigsPerClass[static_cast<std::size_t>(swineClass)];
    return scenario.heatCoefficients.at(cell->kind, cell->term, cell->slot);
}

double typedValueOf(const FieldRule& rule, double stored) {
    const double shown = rule.toStored.toShown(stored);
    if (!std::isfinite(shown)) return shown;
    constexpr int mostSignificantDigits = 17;
    for (int digits = 1; digits <= mostSignificantDigits; ++digits) {
        std::array<char, 40> text{};
        const int length = std::snprintf(text.data(), text.size(), "%.*g", digits, shown);
        if (length <= 0 || static_cast<std::size_t>(length) >= text.size()) break;
        const std::optional<double> typed =
            parseDecimal(std::string_view(text.data(), static_cast<std::size_t>(length)));
        if (typed && rule.toStored(*typed) == stored) return *typed;
    }
    return shown;
}

namespace {

std::string withUnit(const std::string& number, std::string_view unit) {
    if (unit.empty()) return number;
    return number + " " + std::string(unit);
}

} // namespace

std::string problemNumber(double value) {
    std::array<char, 32> text{};
    const int length = std::snprintf(text.data(), text.size(), "%.15g", value);
    return {text.data(), static_cast<std::size_t>(std::max(length, 0))};
}

std::optional<std::string> refusalOf(const FieldRule& rule, double typed) {
    if (rule.bodyMass && !bodyMassIsUsable(typed)) return "must be above " + withUnit("0", rule.unit);
    if (!rule.range.contains(typed)) {
        if (rule.range.highest == anyNumber.highest) {
            return "must be " + withUnit(problemNumber(rule.range.lowest), rule.unit) + " or more";
        }
        return "must be from " + problemNumber(rule.range.lowest) + " to " +
               withUnit(problemNumber(rule.range.highest), rule.unit);
    }
    if (!rule.toStored.keepsAsNumber(typed)) return "is too large for the program to keep as a number";
    return std::nullopt;
}

std::span<const FieldRule> fieldRules() {
    static const std::vector<FieldRule> rules = buildRules();
    return rules;
}

std::span<const DesignField> designFields() {
    static const std::vector<DesignField> fields = buildFields();
    return fields;
}

std::string_view animalKindName(AnimalKind kind) {
    for (const KindName& entry : kindNames) {
        if (entry.kind == kind) return entry.name;
    }
    return kindNames.front().name;
}

std::optional<AnimalKind> animalKindNamed(std::string_view name) {
    for (const KindName& entry : kindNames) {
        if (entry.name == name) return entry.kind;
    }
    return std::nullopt;
}

std::string herdSectionKey(AnimalKind kind) {
    return "/" + std::string(animalKindName(kind));
}

// The building and the inside conditions have no defaults in the PC program: the user types them
// on the first screens. A new design starts from the barn of the default dairy graph.
Scenario defaultDesignScenario() {
    Scenario scenario;
    setScenarioDefaults(scenario);
    setHeatCoefficientDefaults(scenario);
    scenario.shellUA = 1000;
    scenario.perimeter = 120;
    scenario.perimeterFactor = 1.5;
    scenario.insideTemp = 20;
    scenario.insideRH = 0.75;
    scenario.insideCO2 = 0.003;
    scenario.animalKind = defaultAnimalKind;
    return scenario;
}

} // namespace barnvent
