#include "design/design_fields.h"
#include "design/design_file.h"
#include "design_fixture.h"

#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace barnvent {
namespace {

using Json = nlohmann::ordered_json;

// A design of dairy cows at the defaults with the value at `pointer` written as `raw`, JSON text
// as it stands in the file (a number nlohmann would not write, such as 1e400, text, an object).
std::string withValue(const std::string& pointer, const std::string& raw,
                      AnimalKind kind = AnimalKind::dairyCows) {
    Json design = Json::parse(designOf(kind));
    design[Json::json_pointer(pointer)] = "@value@";
    std::string text = design.dump(2);
    text.replace(text.find("\"@value@\""), std::string("\"@value@\"").size(), raw);
    return text;
}

std::string parentPointer(const std::string& pointer) {
    return pointer.substr(0, pointer.rfind('/'));
}

std::string without(const std::string& pointer, AnimalKind kind = AnimalKind::dairyCows) {
    Json design = Json::parse(designOf(kind));
    design.at(Json::json_pointer(parentPointer(pointer))).erase(pointer.substr(pointer.rfind('/') + 1));
    return design.dump(2);
}

// "1,1,...,1": a list's worth of values.
std::string manyOnes(int count) {
    std::string ones = "1";
    for (int i = 1; i < count; ++i) ones += ",1";
    return ones;
}

struct Refusal {
    const char* name;
    std::string text;
    std::vector<DesignProblem> problems;
};

// Each kind of design that cannot be drawn, with the value it names and why. The reasons of the
// ranges are the PC screens' own rules, in the unit each value is typed in.
const std::vector<Refusal>& refusals() {
    static const std::vector<Refusal> cases{
        {"empty", "", {{"", "is empty: a design is a JSON object"}}},
        {"blank", " \n\t\r\n", {{"", "is empty: a design is a JSON object"}}},
        {"not JSON", "format: 1", {{"", "is not JSON: the text at line 1, column 2 cannot stand there"}}},
        {"not JSON further on",
         "{\n  \"format\": 1,\n  \"outdoor\": nope\n}",
         {{"", "is not JSON: the text at line 3, column 15 cannot stand there"}}},
        {"text after the design",
         designOf(AnimalKind::dairyCows) + " x",
         {{"", "is not JSON: the text at line 36, column 3 cannot stand there"}}},
        {"NaN",
         withValue("/building/UA_W_per_K", "NaN"),
         {{"", "is not JSON: the text at line 13, column 19 cannot stand there"}}},
        {"cut short",
         designOf(AnimalKind::dairyCows).substr(0, 120),
         {{"", "is cut short: it ends at line 8, column 24 before its JSON does"}}},
        {"a list", "[1, 2]", {{"", "must be a JSON object holding a design, not a list"}}},
        {"no format", "{}", {{"/format", "is missing"}}},
        {"format as text", withValue("/format", "\"1\""), {{"/format", "must be the number 1"}}},
        {"unknown format",
         withValue("/format", "2"),
         {{"", "is of format 2, which this program does not read (it reads format 1)"}}},
        {"number as text",
         withValue("/building/UA_W_per_K", "\"1000\""),
         {{"/building/UA_W_per_K", "must be a number, not text"}}},
        {"null", withValue("/inside/CO2_ppm", "null"), {{"/inside/CO2_ppm", "must be a number, not null"}}},
        {"true",
         withValue("/dairy/count", "true"),
         {{"/dairy/count", "must be a number, not true or false"}}},
        {"object for a number",
         withValue("/dairy/count", "{\"value\": 70}"),
         {{"/dairy/count", "must be a number, not an object"}}},
        {"number for a group",
         withValue("/building", "5"),
         {{"/building", "must be an object, not a number"}}},
        {"object for the classes",
         withValue("/swine/classes", "{}", AnimalKind::swine),
         {{"/swine/classes", "must be a list, not an object"}}},
        {"too large a number",
         withValue("/outdoor/elevation_m", "1e400"),
         {{"/outdoor/elevation_m", "is a number too large for the program"}}},
        {"too small a number",
         withValue("/inside/RH_percent", "1e-400"),
         {{"/inside/RH_percent", "is a number so small that the program would take it as 0"}}},
        {"a key twice", "{\"format\": 1, \"format\": 1}", {{"/format", "stands twice in its object"}}},
        {"unknown value",
         withValue("/building/colour", "\"red\""),
         {{"/building/colour", "is not a value of a design"}}},
        {"unknown group",
         withValue("/roof", "{\"pitch_deg\": 30}"),
         {{"/roof", "is not a value of a design"}}},
        {"an eighth swine class",
         withValue("/swine/classes/7", "{}", AnimalKind::swine),
         {{"/swine/classes/7", "is not a value of a design"}}},
        {"missing group", without("/inside"), {{"/inside", "is missing"}}},
        {"missing value", without("/dairy/count"), {{"/dairy/count", "is missing"}}},
        {"missing kind", without("/animals/kind"), {{"/animals/kind", "is missing"}}},
        {"unknown kind",
         withValue("/animals/kind", "\"horses\""),
         {{"/animals/kind", "must be one of \"dairy\", \"swine\", \"layers\" or \"others\""}}},
        {"kind without its herd", withValue("/animals/kind", "\"swine\""), {{"/swine", "is missing"}}},
        {"negative UA",
         withValue("/building/UA_W_per_K", "-1"),
         {{"/building/UA_W_per_K", "must be 0 W/K or more"}}},
        {"warm inside",
         withValue("/inside/temperature_C", "50.01"),
         {{"/inside/temperature_C", "must be from -20 to 50 °C"}}},
        {"high elevation",
         withValue("/outdoor/elevation_m", "5001"),
         {{"/outdoor/elevation_m", "must be from -500 to 5000 m"}}},
        {"ambient CO2",
         withValue("/outdoor/ambient_CO2_ppm", "-0.5"),
         {{"/outdoor/ambient_CO2_ppm", "must be from 0 to 1000 ppm"}}},
        {"inside RH",
         withValue("/inside/RH_percent", "100.5"),
         {{"/inside/RH_percent", "must be from 0 to 100 %"}}},
        {"no body mass",
         withValue("/dairy/body_mass_kg", "0"),
         {{"/dairy/body_mass_kg", "must be above 0 kg"}}},
        {"no hen mass",
         withValue("/layers/body_mass_kg", "-1.8", AnimalKind::layers),
         {{"/layers/body_mass_kg", "must be above 0 kg"}}},
        {"supplemental heat past a double in W",
         withValue("/outdoor/supplemental_heat_kW", "1e306"),
         {{"/outdoor/supplemental_heat_kW", "is too large for the program to keep as a number"}}},
        {"perimeter loss past a double",
         withValue("/building/perimeter_factor_W_per_m_K", "1e200")
             .replace(
                 withValue("/building/perimeter_factor_W_per_m_K", "1e200").find("\"perimeter_m\": 120.0"),
                 std::string("\"perimeter_m\": 120.0").size(), "\"perimeter_m\": 1e200"),
         {{"/building/perimeter_factor_W_per_m_K",
           "times the perimeter gives a heat loss too large for the program to keep as a number"}}},
        {"herd heat past a double",
         withValue("/dairy/count", "1e308"),
         {{"/dairy", "gives a herd whose heat at T(IN) is too large for the program to keep as a number"}}},
        {"swine herd past a double",
         withValue("/swine/classes/6/count", "1e307", AnimalKind::swine),
         {{"/swine", "gives a herd whose heat at T(IN) is too large for the program to keep as a number"}}},
        {"every value's problem",
         withValue("/building/UA_W_per_K", "-1")
             .replace(withValue("/building/UA_W_per_K", "-1").find("\"temperature_C\": 20.0"),
                      std::string("\"temperature_C\": 20.0").size(), "\"temperature_C\": \"warm\""),
         {{"/inside/temperature_C", "must be a number, not text"},
          {"/building/UA_W_per_K", "must be 0 W/K or more"}}},
        {"nested deeper than a design",
         withValue("/building/UA_W_per_K", std::string(100000, '[')),
         {{"/building/UA_W_per_K/0/0/0/0/0/0", "is nested deeper than a design is"}}},
        {"more values than a design",
         withValue("/building/UA_W_per_K", "[" + manyOnes(5000) + "]"),
         {{"", "holds more values than a design does"}}},
        {"a name longer than a design's",
         withValue("/building/" + std::string(2000, 'w'), "1"),
         {{"/building/" + std::string(1024, 'w'), "is a name longer than any value of a design"}}},
        {"larger than a design",
         designOf(AnimalKind::dairyCows) + std::string(maxDesignBytes, ' '),
         {{"", "is larger than 1024 KiB, too large to be a design"}}},
    };
    return cases;
}

TEST(DesignProblems, EachDesignThatCannotBeDrawnSaysWhereAndWhy) {
    for (const Refusal& refusal : refusals()) {
        SCOPED_TRACE(refusal.name);
        const DesignReading reading = readDesign(refusal.text);
        EXPECT_FALSE(reading.scenario.has_value());
        EXPECT_EQ(reading.problems, refusal.problems);
    }
}

// What is not wrong with a design: a byte order mark before it, as some editors write one; the
// herds of other kinds beside the one in use; blanks and line ends anywhere between values;
// the ends of each range; numbers in any form JSON has.
TEST(DesignProblems, DesignsThePcScreensWouldTakeAreTaken) {
    Json everyHerd = Json::parse(designOf(AnimalKind::layers));
    // The other herds with values of their own, not the program's defaults.
    const std::map<std::string, double> others{{"/dairy/count", 71}, {"/swine/classes/0/count", 13}};
    for (AnimalKind other : {AnimalKind::dairyCows, AnimalKind::swine, AnimalKind::others}) {
        const Json herd = Json::parse(designOf(other, others));
        const std::string name(animalKindName(other));
        everyHerd[name] = herd.at(name);
    }
    const std::string accepted[] = {
        "\xEF\xBB\xBF" + designOf(AnimalKind::dairyCows),
        everyHerd.dump(),
        withValue("/inside/temperature_C", "-20"),
        withValue("/inside/temperature_C", "5e1"),
        withValue("/building/UA_W_per_K", "0"),
        withValue("/outdoor/elevation_m", "-500"),
        withValue("/inside/CO2_ppm", "1E4"),
        withValue("/dairy/body_mass_kg", "1e-300"),
        withValue("/dairy/count", "-3"),
    };
    for (const std::string& text : accepted) {
        const DesignReading reading = readDesign(text);
        EXPECT_TRUE(reading.scenario.has_value()) << text;
        for (const DesignProblem& problem : reading.problems)
            ADD_FAILURE() << problem.field << " " << problem.reason;
    }
    // The other herds' values are kept, for a later change of kind.
    const DesignReading reading = readDesign(everyHerd.dump());
    ASSERT_TRUE(reading.scenario.has_value());
    EXPECT_EQ(reading.scenario->animalKind, AnimalKind::layers);
    EXPECT_EQ(reading.scenario->cowCount, 71);
    EXPECT_EQ(reading.scenario->pigsPerClass[0], 13);
}

} // namespace
} // namespace barnvent
