#include "entry/setpoint_screens.h"

#include "entry/inside_air.h"
#include "entry/units.h"
#include "entry/value_entry.h"
#include "entry/value_screens.h"
#include "physics/moist_air.h"
#include "scenario/heat_coefficients.h"
#include "scenario/scenario.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>

namespace barnvent {

namespace {

constexpr std::array<std::string_view, 3> heading{
    "     NEXT ENTER DATA for THE BUILDING ENVIRONMENT",
    "    ----------------------------------------------",
    "    (you will have chances to change values later)",
};
constexpr std::array<std::string_view, 1> tempLines{"       Enter the inside air temperature, Celsius"};
constexpr std::array<std::string_view, 1> humidityLines{"      Enter the inside relative humidity, percent"};
constexpr std::array<std::string_view, 1> co2Lines{"      Enter the inside carbon dioxide level, ppm"};

// The graph shows the herd's heat at the inside temperature: a temperature at which the herd
// last entered would give no number for it is turned away.
bool herdHeatIsFiniteInside(const Scenario& scenario) {
    const HerdHeatPolynomials& herd = scenario.herd;
    const auto finiteInside = [&scenario](const HeatPolynomial* poly) {
        return std::isfinite(quadratic(poly->a, poly->b, poly->c, scenario.insideTemp));
    };
    const std::initializer_list<const HeatPolynomial*> polys{&herd.herdSensiblePoly, &herd.herdLatentPoly,
                                                             &herd.herdTotalPoly};
    return std::all_of(polys.begin(), polys.end(), finiteInside);
}

bool insideTempIsUsable(const Scenario& scenario) {
    return insideAirIsSound(scenario) && herdHeatIsFiniteInside(scenario);
}

// The ranges are of the typed values: degrees, percent and ppm.
constexpr std::array<EntryPrompt, 3> prompts{{
    {tempLines,
     "                    T(IN) = ",
     &Scenario::insideTemp,
     {-20, 50},
     AfterRead::lineBreak,
     asTyped,
     herdHeatIsFiniteInside},
    {humidityLines,
     "                    RH = ",
     &Scenario::insideRH,
     {0, 100},
     AfterRead::lineBreak,
     fromPercent},
    {co2Lines, "                    CO2 = ", &Scenario::insideCO2, {0, 10000}, AfterRead::nothing, fromPpm},
}};

constexpr FramedEntryScreen entryScreen{heading, prompts};

// Any number is stored, except a temperature or humidity at which the inside air cannot be
// derived (at or below absolute zero, or with a vapour pressure that reaches the air pressure), a
// temperature at which the herd's heat is no number, and a value that does not stay a number in
// its stored unit.
constexpr std::array<ValueChange, 3> changes{{
    {'T', 29, 8, &Scenario::insideTemp, asTyped, nullptr, insideTempIsUsable},
    {'H', 26, 12, &Scenario::insideRH, fromPercent, nullptr, insideAirIsSound},
    {'C', 27, 16, &Scenario::insideCO2, fromPpm, nullptr, nullptr},
}};

// The derivation opens every pass, so the derived values match the setpoints on leaving.
constexpr ChangeBox changeBox{
    "You may change the above values, if you wish.",
    "(t) Temp, (h) Humidity, (c) CO2 Level, or (n) None",
    "enter your choice (t,h,c,n)",
    "THCN",
    changes,
    deriveInsideAir,
};

} // namespace

void enterSetpoints(Session& session) {
    runFramedEntryScreen(session, entryScreen);
}

void changeSetpoints(Session& session) {
    runChangeBox(session, changeBox);
}

} // namespace barnvent
