#include "console/pc_colours.h"
#include "entry/setpoint_screens.h"
#include "entry_fixture.h"
#include "physics/moist_air.h"

#include <cmath>
#include <gtest/gtest.h>

namespace barnvent {
namespace {

void enterAndChange(Session& session) {
    enterSetpoints(session);
    changeSetpoints(session);
}

const std::string typedSetpoints = "20{Enter}50{Enter}1000{Enter}";

// Where each setpoint is typed, in screen columns and rows.
constexpr CursorState tempEntry{43, 9, true};
constexpr CursorState humidityEntry{40, 13, true};
constexpr CursorState co2Entry{41, 17, true};

TEST(SetpointScreens, EntryScreenAndChangeBox) {
    EntryFixture f(typedSetpoints);
    EXPECT_FALSE(f.run(enterAndChange));
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.at(13, 1).ch, 201);
    EXPECT_EQ(s.at(68, 20).ch, 188);
    EXPECT_EQ(s.at(13, 1).fg, pc::magenta);
    EXPECT_EQ(s.text(15, 3, 50), "     NEXT ENTER DATA for THE BUILDING ENVIRONMENT ");
    EXPECT_EQ(s.text(15, 4, 50), "    ----------------------------------------------");
    EXPECT_EQ(s.text(15, 5, 50), "    (you will have chances to change values later)");
    EXPECT_EQ(s.text(15, 7, 48), "       Enter the inside air temperature, Celsius");
    EXPECT_EQ(s.text(15, 9, 31), "                    T(IN) = 20 ");
    EXPECT_EQ(s.text(15, 11, 49), "      Enter the inside relative humidity, percent");
    EXPECT_EQ(s.text(15, 13, 28), "                    RH = 50 ");
    EXPECT_EQ(s.text(15, 15, 48), "      Enter the inside carbon dioxide level, ppm");
    EXPECT_EQ(s.text(15, 17, 31), "                    CO2 = 1000 ");
    EXPECT_EQ(s.at(15, 7).fg, pc::cyan);
    EXPECT_EQ(s.at(tempEntry.col, tempEntry.row).fg, pc::white);
    EXPECT_EQ(s.at(humidityEntry.col, humidityEntry.row).fg, pc::white);
    EXPECT_EQ(s.at(co2Entry.col, co2Entry.row).fg, pc::white);

    EXPECT_EQ(s.text(17, 22, 45), "You may change the above values, if you wish.");
    EXPECT_EQ(s.text(15, 23, 50), "(t) Temp, (h) Humidity, (c) CO2 Level, or (n) None");
    EXPECT_EQ(s.text(25, 24, 27), "enter your choice (t,h,c,n)");
    EXPECT_EQ(s.at(25, 24).bg, pc::blue);
    EXPECT_EQ(s.at(25, 24).fg, pc::white);
    EXPECT_EQ(f.waitingCursor(), (CursorState{54, 24, true}));

    // The screen shows percent and ppm; the record holds fractions.
    EXPECT_EQ(f.scenario().insideTemp, 20);
    EXPECT_EQ(f.scenario().insideRH, 0.5);
    EXPECT_EQ(f.scenario().insideCO2, 0.001);
}

TEST(SetpointScreens, TheInsideAirIsDerivedBeforeTheBoxIsShown) {
    struct Case {
        const char* humidity;
        double vapourPressure;
        double humidityRatio;
        double density;
        double tolerance;
    };
    const Case cases[] = {
        {"50", 1.17, 0.00726, 1.19, 0.005},
        {"0", 0, 0, 1.2041, 0.00005}, // dry air at 20 C and sea-level pressure
    };
    for (const Case& c : cases) {
        EntryFixture f(std::string("20{Enter}") + c.humidity + "{Enter}1000{Enter}");
        EXPECT_FALSE(f.run(enterAndChange)) << c.humidity;
        const Scenario& sc = f.scenario();
        EXPECT_EQ(sc.airPressure, 101.325);
        EXPECT_NEAR(sc.insideVapourPressure, c.vapourPressure, c.tolerance) << c.humidity;
        EXPECT_NEAR(sc.insideHumidityRatio, c.humidityRatio, c.tolerance / 100) << c.humidity;
        EXPECT_NEAR(sc.insideAirDensity, c.density, c.tolerance) << c.humidity;
    }
    // Half the saturation pressure at 20 C.
    EntryFixture f(typedSetpoints);
    EXPECT_FALSE(f.run(enterAndChange));
    EXPECT_DOUBLE_EQ(f.scenario().insideVapourPressure, saturationPressure(20) / 2);
}

TEST(SetpointScreens, EveryPassDerivesFromTheCurrentSetpoints) {
    EntryFixture f(typedSetpoints + "t30{Enter}");
    EXPECT_FALSE(f.run(enterAndChange));
    const Scenario& sc = f.scenario();
    EXPECT_EQ(sc.insideTemp, 30);
    EXPECT_NEAR(sc.insideVapourPressure, 4.24 / 2, 0.01);
    EXPECT_DOUBLE_EQ(sc.insideHumidityRatio, humidityRatio(sc.insideVapourPressure, 101.325));
    EXPECT_DOUBLE_EQ(sc.insideAirDensity, moistAirDensity(30, sc.insideHumidityRatio, 101.325));
    EXPECT_LT(sc.insideAirDensity, 1.19);
    // The box is drawn again, the new temperature typed over the old one.
    const TextScreen& s = f.screen();
    EXPECT_EQ(s.text(17, 22, 45), "You may change the above values, if you wish.");
    EXPECT_EQ(s.text(15, 9, 40), "                    T(IN) = 30" + blanks(10));
    EXPECT_EQ(f.waitingCursor(), (CursorState{54, 24, true}));
}

TEST(SetpointScreens, ChangesAreStoredAsTypedWithoutRanges) {
    struct Case {
        const char* changes;
        double temp;
        double humidity;
        double co2;
    };
    const Case cases[] = {
        {"n", 20, 0.5, 0.001},
        {"h150{Enter}n", 20, 1.5, 0.001},
        {"T-40{Enter}n", -40, 0.5, 0.001},
        {"t80{Enter}N", 80, 0.5, 0.001},
        {"c-5{Enter}n", 20, 0.5, -0.000005},
        {"C20000{Enter}h0{Enter}n", 20, 0, 0.02},
    };
    for (const Case& c : cases) {
        EntryFixture f(typedSetpoints + c.changes);
        ASSERT_TRUE(f.run(enterAndChange)) << c.changes;
        const Scenario& sc = f.scenario();
        EXPECT_EQ(sc.insideTemp, c.temp) << c.changes;
        EXPECT_DOUBLE_EQ(sc.insideRH, c.humidity) << c.changes;
        EXPECT_DOUBLE_EQ(sc.insideCO2, c.co2) << c.changes;
        EXPECT_EQ(f.device.bells(), 0) << c.changes;
        // The pass that ended on n derived the inside air from these setpoints.
        EXPECT_DOUBLE_EQ(sc.insideVapourPressure, saturationPressure(c.temp) * c.humidity) << c.changes;
        EXPECT_DOUBLE_EQ(sc.insideAirDensity, moistAirDensity(c.temp, sc.insideHumidityRatio, 101.325))
            << c.changes;
    }
}

// A temperature or humidity at which the inside air cannot be derived is turned away like a token
// that is not a number: the bell, the entry erased, and typed again at the same place.
TEST(SetpointScreens, ChangesThatLeaveTheInsideAirUndefinedAreTypedAgain) {
    struct Case {
        const char* before; // changes made first
        const char* key;
        const char* typed;
        CursorState entry;
        const char* retyped;
    };
    const Case cases[] = {
        {"", "t", "-273.15", tempEntry, "25"},            // absolute zero
        {"", "t", "-300", tempEntry, "25"},               // below it
        {"", "T", "1e10", tempEntry, "25"},               // the saturation pressure is no longer a number
        {"", "h", "5000", humidityEntry, "60"},           // vapour pressure above the air pressure
        {"", "h", "-10", humidityEntry, "60"},            // a negative humidity ratio
        {"h150{Enter}", "t", "100", tempEntry, "25"},     // 150 % at 100 C reaches the air pressure
        {"t100{Enter}", "H", "100", humidityEntry, "60"}, // saturated at 100 C, past 101.325 kPa
    };
    for (const Case& c : cases) {
        const std::string keys = typedSetpoints + c.before + c.key + c.typed + "{Enter}";
        EntryFixture waiting(keys);
        EXPECT_FALSE(waiting.run(enterAndChange)) << c.typed;
        EXPECT_EQ(waiting.device.bells(), 1) << c.typed;
        EXPECT_EQ(waiting.waitingCursor(), c.entry) << c.typed;
        // Erased from the entry to the right edge of the frame's inside, at screen column 66.
        EXPECT_EQ(waiting.screen().text(c.entry.col, c.entry.row, 67 - c.entry.col), blanks(67 - c.entry.col))
            << c.typed;

        EntryFixture f(keys + c.retyped + "{Enter}n");
        ASSERT_TRUE(f.run(enterAndChange)) << c.typed;
        const Scenario& sc = f.scenario();
        EXPECT_EQ(f.device.bells(), 1) << c.typed;
        EXPECT_TRUE(std::isfinite(sc.insideVapourPressure)) << c.typed;
        EXPECT_GE(sc.insideVapourPressure, 0) << c.typed;
        EXPECT_LT(sc.insideVapourPressure, sc.airPressure) << c.typed;
        EXPECT_TRUE(std::isfinite(sc.insideHumidityRatio)) << c.typed;
        EXPECT_GE(sc.insideHumidityRatio, 0) << c.typed;
        EXPECT_TRUE(std::isfinite(sc.insideAirDensity)) << c.typed;
        EXPECT_GT(sc.insideAirDensity, 0) << c.typed;
        EXPECT_EQ(f.screen().text(c.entry.col, c.entry.row, 3), std::string(c.retyped) + " ") << c.typed;
    }
}

TEST(SetpointScreens, OtherKeysAtTheChangeBoxAreIgnored) {
    EntryFixture waiting(typedSetpoints);
    EXPECT_FALSE(waiting.run(enterAndChange));
    EntryFixture f(typedSetpoints + "uzp5.{Enter}{Esc}");
    EXPECT_FALSE(f.run(enterAndChange));
    EXPECT_EQ(f.screen(), waiting.screen());
    EXPECT_EQ(f.waitingCursor(), waiting.waitingCursor());
    EXPECT_EQ(f.device.bells(), 0);
}

} // namespace
} // namespace barnvent
