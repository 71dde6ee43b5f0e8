#include "web/design_calls.h"

#include "app/design_file_reading.h"
#include "console/decimal_text.h"
#include "design/design_fields.h"
#include "design/design_file.h"
#include "design/herd_data_part.h"
#include "design/json_entries.h"
#include "graph/graph_model.h"
#include "tools/design_report.h"
#include "tools/report_date.h"
#include "units/units.h"
#include "web/design_day_result.h"
#include "web/design_result.h"
#include "web/herd_data_answer.h"
#include "web/typed_units.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The requests, each a JSON object whose "what" names it:
//   fields     the form: every value's field, and the choice of the kind of animals
//   graph      {kind, values: {pointer: typed text}}: the problems of the typed design, none when
//              it can be drawn, and then the design as a file holds it and its graph
//   read       {text, name}: a design file's values as the form shows them, or the one line that
//              says why it cannot be drawn
//   lastGraph  the design of the PC screen's last graph, as a file holds it; none before one
//   convert    {kind, values, designOutdoorTemp, from, to}: the typed texts of one system of
//              units as the other shows them; a text that is no number stays as it is
//   report     {design, designOutdoorTemp}: the design report of a design file's text, the
//              one barnvent-render --report writes
// Each request may name the units its texts are in and its answer is to be in ("units": "si"
// or "us"; SI where it names none). The design outdoor temperature of the heat a cold day needs
// is typed in those units too; left empty, it is the coldest end of the graph's axis.

namespace barnvent::page {

namespace {
// The same kind of JSON value as the design file is written with, and the design file's own
// reading of JSON text, so that the page's program holds one copy of each.
using json = nlohmann::ordered_json;

// A request of the page: a JSON object of texts, read value by value.
class Request {
public:
    explicit Request(std::string_view text) : read_(readJsonEntries(text)) {
        if (read_.syntaxProblem) throw std::invalid_argument("the page's request is not JSON");
    }
    // The text at `pointer`; none where there is no text.
    std::optional<std::string> text(std::string_view pointer) const {
        for (const JsonEntry& entry : read_.entries) {
            if (entry.pointer == pointer && entry.type == JsonType::text) return entry.text;
        }
        return std::nullopt;
    }
    std::string textOr(std::string_view pointer, std::string fallback = {}) const {
        return text(pointer).value_or(std::move(fallback));
    }
    // The typed text of a field of the form.
    std::optional<std::string> typed(std::string_view key) const {
        return text("/values/" + pointerToken(key));
    }
    // The SI value behind a field's text that a switch of units rounded for the eye, as long as
    // nobody has changed that text.
    std::optional<double> kept(std::string_view key) const {
        const std::optional<std::string> si = text("/kept/" + pointerToken(key));
        return si ? parseDecimal(*si) : std::nullopt;
    }

private:
    JsonEntries read_;
};

std::optional<Scenario>& lastGraphScenario() {
    static std::optional<Scenario> scenario;
    return scenario;
}

json::json_pointer pointer(std::string_view key) {
    return json::json_pointer(std::string(key));
}

// A value as the form shows it: the shortest digits that read back as the same number.
std::string typedText(double value) {
    if (value == 0) return "0";
    const DecimalDigits decimal = shortestDigits(value < 0 ? -value : value);
    const std::string& digits = decimal.digits;
    const int count = static_cast<int>(digits.size());
    const int point = decimal.pointPosition;
    std::string text = value < 0 ? "-" : "";
    constexpr int widestPlain = 21;
    if (point > widestPlain || point < -6) {
        text += digits.substr(0, 1);
        if (count > 1) text += '.' + digits.substr(1);
        return text + 'e' + std::to_string(point - 1);
    }
    if (point <= 0) return text + "0." + std::string(static_cast<std::size_t>(-point), '0') + digits;
    if (point >= count) return text + digits + std::string(static_cast<std::size_t>(point - count), '0');
    return text + digits.substr(0, static_cast<std::size_t>(point)) + '.' +
           digits.substr(static_cast<std::size_t>(point));
}

// The units a request's texts are in: SI unless it names US customary.
UnitSystem unitsOf(const Request& request, std::string_view pointer = "/units") {
    return unitSystemNamed(request.textOr(std::string(pointer))).value_or(UnitSystem::si);
}

// A text as typed, without the blanks around it that a paste brings; none where it is no number.
std::optional<double> typedNumber(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    const std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    return parseDecimal(text.substr(first, last - first + 1));
}

json optionalText(const std::optional<double>& value) {
    return value ? json(typedText(*value)) : json(nullptr);
}

bool inKind(const DesignField& field, std::optional<AnimalKind> kind) {
    return !field.kind || field.kind == kind;
}

constexpr AnimalKind animalKinds[] = {AnimalKind::dairyCows, AnimalKind::swine, AnimalKind::layers,
                                      AnimalKind::others};

// The kinds' names as the PC screen's choice of animals offers them (without their letters).
std::string_view kindLabel(AnimalKind kind) {
    switch (kind) {
    case AnimalKind::dairyCows:
        return "dairy cows";
    case AnimalKind::swine:
        return "swine";
    case AnimalKind::layers:
        return "layers";
    case AnimalKind::others:
        return "others";
    }
    return {};
}

json fieldsAnswer(UnitSystem units) {
    json list = json::array();
    std::optional<std::string_view> animalsGroup;
    for (const DesignField& field : designFields()) {
        if (field.kind && !animalsGroup) animalsGroup = field.group;
        list.push_back(jsonObject({{"key", field.key},
                                   {"group", field.group},
                                   {"label", field.label},
                                   {"unit", fieldUnit(field, units)},
                                   {"kind", field.kind ? json(animalKindName(*field.kind)) : json(nullptr)},
                                   {"text", typedText(typedIn(field, field.defaultValue, units))},
                                   {"min", optionalText(shownBound(field, field.min, units, false))},
                                   {"max", optionalText(shownBound(field, field.max, units, true))},
                                   {"minExcluded", field.minExcluded}}));
        if (replacedByCigr(field)) list.back()["replacedByCigr"] = true;
    }
    for (const DesignField& field : herdProductionFields()) {
        list.push_back(jsonObject({{"key", field.key},
                                   {"group", field.group},
                                   {"label", field.label},
                                   {"unit", field.unit},
                                   {"kind", field.kind ? json(animalKindName(*field.kind)) : json(nullptr)},
                                   {"text", typedText(field.defaultValue)},
                                   {"min", optionalText(field.min)},
                                   {"max", optionalText(field.max)},
                                   {"minExcluded", field.minExcluded},
                                   {"herdData", herdDataName(HerdData::cigr2002)}}));
    }
    json options = json::array();
    for (AnimalKind kind : animalKinds)
        options.push_back(jsonObject({{"value", animalKindName(kind)}, {"label", kindLabel(kind)}}));
    const json kind = jsonObject({{"key", animalKindKey},
                                  {"group", animalsGroup.value_or("Animals")},
                                  {"label", animalKindLabel},
                                  {"text", animalKindName(defaultAnimalKind)},
                                  {"options", options}});
    return jsonObject({{"fields", list}, {"kind", kind}, {"herdData", herdDataChoices()}});
}

// The range of a field in words, for a text that is no number at all.
std::string rangeWords(const DesignField& field, UnitSystem units) {
    const std::optional<double> min = shownBound(field, field.min, units, false);
    const std::optional<double> max = shownBound(field, field.max, units, true);
    if (min && max)
        return (field.minExcluded ? " above " : " from ") + typedText(*min) + " to " + typedText(*max);
    if (min) return (field.minExcluded ? " above " : " of at least ") + typedText(*min);
    if (max) return " of at most " + typedText(*max);
    return {};
}

// Why a value typed in US customary units is refused, in those units: the program's rule words
// its range in the SI unit the PC screen asks in.
std::string reasonIn(const DesignField& field, std::string reason, UnitSystem units) {
    if (units == UnitSystem::si || !fieldMeasure(field) || !reason.starts_with("must be")) return reason;
    const std::optional<double> min = shownBound(field, field.min, units, false);
    const std::optional<double> max = shownBound(field, field.max, units, true);
    std::string words = "must be";
    if (field.minExcluded && min)
        words += " above " + typedText(*min);
    else if (min && max)
        words += " from " + typedText(*min) + " to " + typedText(*max);
    else if (min)
        words += ' ' + typedText(*min) + " or more";
    else if (max)
        words += ' ' + typedText(*max) + " or less";
    else
        return reason;
    return words + ' ' + std::string(fieldUnit(field, units));
}

const DesignField* fieldWithKey(std::string_view key) {
    for (const DesignField& field : designFields()) {
        if (field.key == key) return &field;
    }
    return herdProductionField(key);
}

// The design outdoor temperature (C) typed in the request's units: none for the axis' coldest
// end, or why the text is refused.
struct DesignDayTemp {
    std::optional<double> celsius;
    std::optional<std::string> problem;
};
DesignDayTemp designDayTemp(const Request& request, UnitSystem units) {
    const std::string text = request.textOr("/designOutdoorTemp");
    if (text.find_first_not_of(" \t") == std::string::npos) return {};
    const std::optional<double> typed = typedNumber(text);
    if (!typed)
        return {std::nullopt, "must be a number, or left empty for the coldest end of the graph's axis"};
    const ShownUnit& unit = shownUnit(Measure::temperature, units);
    return {toKept(unit, *typed), std::nullopt};
}

// The typed texts as a design file, read as any design file is: the same rules, the same words.
json graphAnswer(const Request& typed) {
    const UnitSystem units = unitsOf(typed);
    const std::string kindName = typed.textOr("/kind");
    const std::optional<AnimalKind> kind = animalKindNamed(kindName);
    json design;
    design[pointer(designFormatKey)] = designFormatVersion;
    design[pointer(animalKindKey)] = kindName;
    json problems = json::array();
    for (const DesignField& field : designFields()) {
        if (!inKind(field, kind)) continue;
        if (const std::optional<double> si = typed.kept(field.key)) {
            design[pointer(field.key)] = *si;
            continue;
        }
        const std::optional<double> number = typedNumber(typed.typed(field.key).value_or(std::string()));
        if (!number) {
            problems.push_back(jsonObject(
                {{"field", field.key}, {"reason", "must be a number" + rangeWords(field, units)}}));
            continue;
        }
        design[pointer(field.key)] = typedAsSi(field, *number, units);
    }
    addTypedHerdData([&typed](std::string_view at) { return typed.text(at); }, design, problems);
    if (!problems.empty()) return jsonObject({{"problems", problems}});
    const DesignReading reading = readDesign(design.dump());
    if (!reading.scenario) {
        for (const DesignProblem& problem : reading.problems) {
            const DesignField* field = fieldWithKey(problem.field);
            problems.push_back(jsonObject(
                {{"field", problem.field},
                 {"reason", field != nullptr ? reasonIn(*field, problem.reason, units) : problem.reason}}));
        }
        return jsonObject({{"problems", problems}});
    }
    const GraphModel graph = computeGraph(*reading.scenario);
    const DesignDayTemp day = designDayTemp(typed, units);
    json designDay = designDayResult(graph, day.celsius, units);
    if (day.problem) designDay["problem"] = *day.problem;
    return jsonObject({{"problems", problems},
                       {"design", writeDesign(*reading.scenario)},
                       {"graph", designGraphResult(*reading.scenario, graph, units)},
                       {"designDay", designDay},
                       {"herdData", herdDataResult(*reading.scenario, graph, units)}});
}

// A converted value for the eye: seven significant digits, more than any value the PC screens
// take has, without the tail of a binary fraction (1895.634 rather than 1895.6342406266344).
std::string roundedText(double value) {
    constexpr int shownDigits = 7;
    constexpr int mostDecimals = 17;
    if (value == 0 || !std::isfinite(value)) return typedText(value);
    const int wholeDigits = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
    const int decimals = std::clamp(shownDigits - wholeDigits, 0, mostDecimals);
    return typedText(parseDecimal(fixedDecimals(value, decimals)).value_or(value));
}

// The typed texts in one system of units as the other shows them: the same design. A converted
// value is shown rounded; the SI value behind it is handed back with it ("kept"), for the page to
// send for as long as the text stays as shown.
json convertAnswer(const Request& request) {
    const UnitSystem from = unitsOf(request, "/from");
    const UnitSystem to = unitsOf(request, "/to");
    json values = json::object();
    json kept = json::object();
    for (const DesignField& field : designFields()) {
        const std::optional<std::string> text = request.typed(field.key);
        if (!text) continue;
        const std::optional<double> keptSi = request.kept(field.key);
        const std::optional<double> number = typedNumber(*text);
        if (!fieldMeasure(field) || (!keptSi && !number)) {
            values[field.key] = *text;
            continue;
        }
        const double si = keptSi ? *keptSi : typedAsSi(field, *number, from);
        // A value beyond what a double holds in the other units (a UA of 1e308 W/K in Btu/(h·°F))
        // has no text there: the field keeps its text, the design its value.
        if (!std::isfinite(typedIn(field, si, to))) {
            values[field.key] = *text;
            kept[field.key] = typedText(si);
            continue;
        }
        const std::string exact = typedText(typedIn(field, si, to));
        const std::string rounded = roundedText(typedIn(field, si, to));
        values[field.key] = rounded;
        if (rounded != exact) kept[field.key] = typedText(si);
    }
    for (const DesignField& field : herdProductionFields()) {
        if (const std::optional<std::string> text = request.typed(field.key)) values[field.key] = *text;
    }
    std::string temp = request.textOr("/designOutdoorTemp");
    if (const std::optional<double> number = typedNumber(temp)) {
        const double celsius = toKept(shownUnit(Measure::temperature, from), *number);
        temp = typedText(toShown(shownUnit(Measure::temperature, to), celsius));
    }
    return jsonObject({{"values", values}, {"kept", kept}, {"designOutdoorTemp", temp}});
}

// The report of a design the view has drawn, made today by this barnvent.
json reportAnswer(const Request& request) {
    const UnitSystem units = unitsOf(request);
    const DesignReading reading = readDesign(request.textOr("/design"));
    if (!reading.scenario) return jsonObject({{"error", "the design to report cannot be drawn"}});
    const ReportStamp stamp{reportDate(), BARNVENT_VERSION, units, designDayTemp(request, units).celsius};
    return jsonObject({{"html", designReport(*reading.scenario, stamp)}});
}

// A design's values as the form's texts: the kind, and the values of every field of that kind.
// In the units the view shows, a converted value is shown rounded as a switch of units shows it,
// its SI value handed back with it ("kept"), so that the design read is the design drawn; a value
// the units leave as it is shows as the file has it.
json formTexts(const Scenario& scenario, UnitSystem units) {
    json values = json::object();
    json kept = json::object();
    for (const JsonEntry& entry : readJsonEntries(writeDesign(scenario)).entries) {
        if (entry.type != JsonType::number) continue;
        for (const DesignField& field : designFields()) {
            if (field.key != entry.pointer || !inKind(field, scenario.animalKind)) continue;
            const double shown = typedIn(field, entry.number, units);
            if (!std::isfinite(shown)) {
                // Beyond a double in these units: shown as the file has it, and kept so.
                values[entry.pointer] = typedText(entry.number);
                kept[entry.pointer] = typedText(entry.number);
                continue;
            }
            const std::string exact = typedText(shown);
            const std::string rounded = shown == entry.number ? exact : roundedText(shown);
            values[entry.pointer] = rounded;
            if (rounded != exact) kept[entry.pointer] = typedText(entry.number);
        }
        if (herdProductionField(entry.pointer) != nullptr) values[entry.pointer] = typedText(entry.number);
    }
    return jsonObject({{"kind", animalKindName(scenario.animalKind)},
                       {"values", values},
                       {"kept", kept},
                       {"herdData", herdDataTexts(scenario)}});
}

json readAnswer(const Request& request) {
    const std::string name = request.textOr("/name");
    const DesignReading reading = readDesign(request.textOr("/text"));
    if (!reading.scenario) {
        // The line barnvent-render and barnvent give for the same file.
        return jsonObject({{"message", designProblemLine(name, reading.problems.front())}});
    }
    return jsonObject({{"texts", formTexts(*reading.scenario, unitsOf(request))}});
}

json lastGraphAnswer() {
    const std::optional<Scenario>& scenario = lastGraphScenario();
    if (!scenario) return json::object();
    return jsonObject({{"design", writeDesign(*scenario)}});
}
} // namespace

void keepGraphScenario(const Scenario& scenario) {
    lastGraphScenario() = scenario;
}

std::string designAnswer(std::string_view requestJson) {
    const Request request(requestJson);
    const std::string what = request.textOr("/what");
    json answer;
    if (what == "fields")
        answer = fieldsAnswer(unitsOf(request));
    else if (what == "graph")
        answer = graphAnswer(request);
    else if (what == "read")
        answer = readAnswer(request);
    else if (what == "lastGraph")
        answer = lastGraphAnswer();
    else if (what == "convert")
        answer = convertAnswer(request);
    else if (what == "report")
        answer = reportAnswer(request);
    else
        answer = jsonObject({{"error", "no such request: " + what}});
    // A file's bytes that are no UTF-8 are named by their place only.
    return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string failedAnswer(std::string_view why) {
    return jsonObject({{"error", std::string(why)}}).dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace barnvent::page
