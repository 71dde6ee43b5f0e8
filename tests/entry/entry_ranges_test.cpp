#include "entry/building_screens.h"
#include "entry/outdoor_assumptions.h"
#include "entry/setpoint_screens.h"
#include "entry_fixture.h"

#include <gtest/gtest.h>

namespace barnvent {
namespace {

void outdoorEditor(Session& session) {
    introduceAssumptions(session);
    editOutdoorAssumptions(session);
}

// One first-entry prompt: how to reach it and leave its screen, and where its value is typed.
struct Prompt {
    const char* name;
    void (*screen)(Session&);
    const char* before;
    const char* after;
    double Scenario::*field;
    CursorState entry; // screen column and row
    int bellsOnRefusal;
    const char* retyped; // a value in range, typed after a refused one
    double retypedStored;
};

const Prompt elevation{"elevation", outdoorEditor, "e", "n", &Scenario::elevation, {50, 20, true},
                       1,           "10",          10};
const Prompt ambientCO2{"ambient CO2", outdoorEditor, "c", "n", &Scenario::outsideCO2, {50, 20, true}, 1,
                        "400",         0.0004};
const Prompt ambientRH{"ambient RH", outdoorEditor, "h", "n", &Scenario::outsideRH, {54, 20, true}, 1, "50",
                       0.5};
const Prompt shellUA{
    "UA", enterBuildingData, "", "120{Enter}1.5{Enter}", &Scenario::shellUA, {42, 9, true}, 0, "1000", 1000};
const Prompt perimeter{
    "P", enterBuildingData, "1000{Enter}", "1.5{Enter}", &Scenario::perimeter, {41, 13, true}, 0, "120", 120};
const Prompt factor{
    "F", enterBuildingData, "1000{Enter}120{Enter}", "", &Scenario::perimeterFactor, {41, 18, true}, 0, "1.5",
    1.5};
const Prompt insideTemp{
    "T(IN)", enterSetpoints, "", "50{Enter}1000{Enter}", &Scenario::insideTemp, {43, 9, true}, 0, "20", 20};
const Prompt insideRH{"RH", enterSetpoints, "20{Enter}", "1000{Enter}", &Scenario::insideRH, {40, 13, true},
                      0,    "50",           0.5};
const Prompt insideCO2{
    "CO2", enterSetpoints, "20{Enter}50{Enter}", "", &Scenario::insideCO2, {41, 17, true}, 0, "1000", 0.001};

struct Boundary {
    const Prompt& prompt;
    const char* typed;
    bool accepted;
    double stored; // when accepted
};

// Both ends of each range are accepted; just outside them the entry is erased and asked for again,
// with the bell on the outdoor assumptions screen and silently on the building and setpoint screens.
const Boundary boundaries[] = {
    {elevation, "-500", true, -500}, {elevation, "5000", true, 5000},  {elevation, "-501", false, 0},
    {elevation, "5001", false, 0},   {ambientCO2, "0", true, 0},       {ambientCO2, "1000", true, 0.001},
    {ambientCO2, "1001", false, 0},  {ambientCO2, "-1", false, 0},     {ambientRH, "0", true, 0},
    {ambientRH, "100", true, 1},     {ambientRH, "101", false, 0},     {ambientRH, "-1", false, 0},
    {shellUA, "0", true, 0},         {shellUA, "-5", false, 0},        {shellUA, "-0.01", false, 0},
    {shellUA, "1E6", true, 1e6},     {perimeter, "0", true, 0},        {perimeter, "-1", false, 0},
    {factor, "0", true, 0},          {factor, "-1.5", false, 0},       {insideTemp, "-20", true, -20},
    {insideTemp, "50", true, 50},    {insideTemp, "-20.01", false, 0}, {insideTemp, "50.01", false, 0},
    {insideRH, "0", true, 0},        {insideRH, "100", true, 1},       {insideRH, "-0.01", false, 0},
    {insideRH, "100.01", false, 0},  {insideCO2, "0", true, 0},        {insideCO2, "10000", true, 0.01},
    {insideCO2, "10001", false, 0},  {insideCO2, "-1", false, 0},
};

TEST(EntryRanges, BoundariesOfEveryFirstEntryPrompt) {
    for (const Boundary& b : boundaries) {
        const Prompt& p = b.prompt;
        const std::string label = std::string(p.name) + " " + b.typed;
        const std::string typed = std::string(p.before) + b.typed + "{Enter}";
        if (b.accepted) {
            EntryFixture f(typed + p.after);
            ASSERT_TRUE(f.run(p.screen)) << label;
            EXPECT_DOUBLE_EQ(f.scenario().*p.field, b.stored) << label;
            EXPECT_EQ(f.device.bells(), 0) << label;
            continue;
        }
        // Refused: the entry's ten columns are blank and the cursor waits where it began.
        EntryFixture waiting(typed);
        EXPECT_FALSE(waiting.run(p.screen)) << label;
        EXPECT_EQ(waiting.device.bells(), p.bellsOnRefusal) << label;
        EXPECT_EQ(waiting.waitingCursor(), p.entry) << label;
        EXPECT_EQ(waiting.screen().text(p.entry.col, p.entry.row, 10), blanks(10)) << label;

        // A value in range typed there is taken and the screen goes on.
        EntryFixture f(typed + p.retyped + "{Enter}" + p.after);
        ASSERT_TRUE(f.run(p.screen)) << label;
        EXPECT_DOUBLE_EQ(f.scenario().*p.field, p.retypedStored) << label;
        EXPECT_EQ(f.device.bells(), p.bellsOnRefusal) << label;
    }
}

} // namespace
} // namespace barnvent
