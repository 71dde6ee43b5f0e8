#include "animals/herd_reductions.h"
#include "design/design_fields.h"
#include "design/design_file.h"
#include "design/field_rules.h"
#include "design/herd_data_part.h"
#include "design/json_entries.h"
#include "entry/entry_rules.h"
#include "entry/inside_air.h"
#include "scenario/scenario.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace barnvent {

namespace {

DesignReading refused(std::vector<DesignProblem> problems) {
    return {std::nullopt, std::move(problems)};
}

std::string parentOf(std::string_view pointer) {
    const std::size_t slash = pointer.rfind('/');
    if (slash == std::string_view::npos) return "";
    return std::string(pointer.substr(0, slash));
}

bool isIndexToken(std::string_view token) {
    return !token.empty() &&
           std::all_of(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view typeWords(JsonType type) {
    switch (type) {
    case JsonType::object:
        return "an object";
    case JsonType::list:
        return "a list";
    case JsonType::number:
        return "a number";
    case JsonType::text:
        return "text";
    case JsonType::boolean:
        return "true or false";
    case JsonType::null:
        return "null";
    }
    return "null";
}

std::string kindChoices() {
    std::string words;
    for (AnimalKind kind :
         {AnimalKind::dairyCows, AnimalKind::swine, AnimalKind::layers, AnimalKind::others}) {
        if (!words.empty()) words += kind == AnimalKind::others ? " or " : ", ";
        words += "\"" + std::string(animalKindName(kind)) + "\"";
    }
    return words;
}

// What a design file may hold: its values (numbers, and the kind of animals as text) and the
// objects and lists that hold them, each by its pointer.
struct DesignShape {
    std::map<std::string, const FieldRule*, std::less<>> numbers;
    std::map<std::string, JsonType, std::less<>> holders;

    DesignShape() {
        for (const FieldRule& rule : fieldRules()) {
            numbers.emplace(rule.key, &rule);
            addHolders(rule.key);
        }
        addHolders(animalKindKey);
        addHolders(herdDataSetKey);
        holders.emplace("", JsonType::object);
    }

    void addHolders(std::string_view key) {
        std::string pointer(key);
        while (!pointer.empty()) {
            const std::string token = pointer.substr(pointer.rfind('/') + 1);
            pointer = parentOf(pointer);
            holders.emplace(pointer, isIndexToken(token) ? JsonType::list : JsonType::object);
        }
    }
};

const DesignShape& designShape() {
    static const DesignShape shape;
    return shape;
}

// The file's values by pointer, and what is wrong with its shape: values where none belongs,
// values of the wrong type. Nothing inside a value already found wrong is looked at again.
class DesignCheck {
public:
    explicit DesignCheck(const std::vector<JsonEntry>& entries) {
        const DesignShape& shape = designShape();
        std::set<std::string, std::less<>> passedOver;
        for (const JsonEntry& entry : entries) {
            if (entry.pointer.empty()) continue;
            if (passedOver.contains(parentOf(entry.pointer))) {
                passedOver.insert(entry.pointer);
                continue;
            }
            present_.emplace(entry.pointer, &entry);
            if (!checkType(shape, entry)) passedOver.insert(entry.pointer);
        }
        passedOver_ = std::move(passedOver);
    }

    std::vector<DesignProblem>& problems() { return problems_; }
    const JsonEntry* at(std::string_view pointer) const {
        const auto found = present_.find(pointer);
        return found == present_.end() ? nullptr : found->second;
    }
    bool passedOver(std::string_view pointer) const { return passedOver_.contains(pointer); }

    // A value the design must hold: missing, it is told once for the outermost missing holder.
    void require(const std::string& pointer) {
        std::string missing = pointer;
        for (std::string holder = parentOf(pointer); !holder.empty() && at(holder) == nullptr;
             holder = parentOf(holder)) {
            missing = holder;
        }
        if (at(missing) != nullptr) return;
        if (passedOver(parentOf(missing))) return;
        if (std::any_of(problems_.begin(), problems_.end(),
                        [&missing](const DesignProblem& problem) { return problem.field == missing; })) {
            return;
        }
        problems_.push_back({missing, "is missing"});
    }

private:
    // Whether the entry is of the type its place holds; tells the problem otherwise.
    bool checkType(const DesignShape& shape, const JsonEntry& entry) {
        if (entry.pointer == animalKindKey) {
            if (entry.type == JsonType::text && animalKindNamed(entry.text)) return true;
            problems_.push_back({entry.pointer, "must be one of " + kindChoices()});
            return entry.type == JsonType::text;
        }
        if (entry.pointer == designFormatKey) return true;
        switch (herdDataValueAt(entry.pointer)) {
        case HerdDataValue::text:
            if (entry.type != JsonType::text) {
                problems_.push_back(
                    {entry.pointer, "must be text, not " + std::string(typeWords(entry.type))});
                return false;
            }
            if (const std::optional<std::string> refusal = herdDataTextRefusal(entry.pointer, entry.text)) {
                problems_.push_back({entry.pointer, *refusal});
            }
            return true;
        case HerdDataValue::number:
            if (entry.type == JsonType::number) return true;
            problems_.push_back(
                {entry.pointer, "must be a number, not " + std::string(typeWords(entry.type))});
            return false;
        case HerdDataValue::none:
            break;
        }
        if (shape.numbers.contains(entry.pointer)) {
            if (entry.type == JsonType::number) return true;
            problems_.push_back(
                {entry.pointer, "must be a number, not " + std::string(typeWords(entry.type))});
            return false;
        }
        const auto holder = shape.holders.find(entry.pointer);
        if (holder == shape.holders.end()) {
            problems_.push_back({entry.pointer, "is not a value of a design"});
            return false;
        }
        if (entry.type == holder->second) return true;
        problems_.push_back({entry.pointer, "must be " + std::string(typeWords(holder->second)) + ", not " +
                                                std::string(typeWords(entry.type))});
        return false;
    }

    std::map<std::string, const JsonEntry*, std::less<>> present_;
    std::set<std::string, std::less<>> passedOver_;
    std::vector<DesignProblem> problems_;
};

// The format version comes first: a file of another version is not read any further.
std::optional<DesignProblem> formatProblem(const JsonEntries& json) {
    const auto format = std::find_if(json.entries.begin(), json.entries.end(),
                                     [](const JsonEntry& entry) { return entry.pointer == designFormatKey; });
    if (format == json.entries.end()) return DesignProblem{std::string(designFormatKey), "is missing"};
    if (format->type != JsonType::number) {
        return DesignProblem{std::string(designFormatKey),
                             "must be the number " + std::to_string(designFormatVersion)};
    }
    if (format->number != designFormatVersion) {
        return DesignProblem{"", "is of format " + problemNumber(format->number) +
                                     ", which this program does not read (it reads format " +
                                     std::to_string(designFormatVersion) + ")"};
    }
    return std::nullopt;
}

std::string keyOf(double Scenario::*member) {
    for (const FieldRule& rule : fieldRules()) {
        if (rule.place.member == member) return rule.key;
    }
    return "";
}

// What the screens work out from the values typed, in the order a run types them: the outdoor
// assumptions, the building, the inside conditions, the herd.
std::vector<DesignProblem> deriveAsTheScreens(Scenario& scenario) {
    updateAirPressure(scenario);
    if (!perimeterLossIsFinite(scenario)) {
        return {{keyOf(&Scenario::perimeterFactor),
                 "times the perimeter gives a heat loss too large for the program to keep as a number"}};
    }
    updatePerimeterLoss(scenario);
    if (!insideAirIsSound(scenario)) {
        return {{keyOf(&Scenario::insideRH), "leaves no inside air the program can work out"}};
    }
    deriveInsideAir(scenario);
    reduceHerd(scenario, scenario.animalKind);
    if (!herdIsShownAsNumbers(scenario, scenario.animalKind)) {
        return {{herdSectionKey(scenario.animalKind),
                 "gives a herd whose heat at T(IN) is too large for the program to keep as a number"}};
    }
    return {};
}

bool onlyBlanks(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

} // namespace

DesignReading readDesign(std::string_view jsonText) {
    if (jsonText.size() > maxDesignBytes) {
        return refused({{"", "is larger than " + std::to_string(maxDesignBytes / 1024) +
                                 " KiB, too large to be a design"}});
    }
    if (onlyBlanks(jsonText)) return refused({{"", "is empty: a design is a JSON object"}});
    const JsonEntries json = readJsonEntries(jsonText);
    if (json.syntaxProblem) return refused({*json.syntaxProblem});
    if (!json.problems.empty()) return refused(json.problems);
    if (json.entries.front().type != JsonType::object) {
        return refused({{"", "must be a JSON object holding a design, not " +
                                 std::string(typeWords(json.entries.front().type))}});
    }
    if (const std::optional<DesignProblem> problem = formatProblem(json)) return refused({*problem});

    DesignCheck check(json.entries);
    std::optional<AnimalKind> kind;
    if (const JsonEntry* entry = check.at(animalKindKey); entry != nullptr && entry->type == JsonType::text) {
        kind = animalKindNamed(entry->text);
    }
    check.require(std::string(animalKindKey));

    Scenario scenario;
    setScenarioDefaults(scenario);
    setHeatCoefficientDefaults(scenario);
    for (const FieldRule& rule : fieldRules()) {
        // A herd's values are needed for the kind in use; another kind's herd may come along,
        // whole, so that a design keeps every herd a form was given.
        if (rule.kind && rule.kind != kind && check.at(herdSectionKey(*rule.kind)) == nullptr) continue;
        check.require(rule.key);
        const JsonEntry* entry = check.at(rule.key);
        if (entry == nullptr || entry->type != JsonType::number) continue;
        if (const std::optional<std::string> refusal = refusalOf(rule, entry->number)) {
            check.problems().push_back({rule.key, *refusal});
            continue;
        }
        rule.place.in(scenario) = rule.toStored(entry->number);
    }
    readHerdData([&check](std::string_view pointer) { return check.at(pointer); }, scenario.herdData,
                 check.problems());
    if (!check.problems().empty()) return refused(std::move(check.problems()));

    scenario.animalKind = *kind;
    std::vector<DesignProblem> problems = deriveAsTheScreens(scenario);
    if (!problems.empty()) return refused(std::move(problems));
    return {scenario, {}};
}

} // namespace barnvent
