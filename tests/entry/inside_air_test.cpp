#include "entry/inside_air.h"
#include "physics/moist_air.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace barnvent {
namespace {

TEST(InsideAir, SoundAndUnsoundSetpoints) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double temp;
        double humidity; // fraction
        double pressure;
        bool sound;
    };
    const Case cases[] = {
        {20, 0.5, 101.325, true},
        {20, 0, 101.325, true},
        {-20, 1, 54, true},
        {50, 1, 54, true},
        {20, 1.5, 101.325, true},      // supersaturated, but the air can still be derived
        {-273.14, 0.5, 101.325, true}, // just above absolute zero
        {-273.15, 0, 101.325, false},  // absolute zero
        {-300, 0.5, 101.325, false},
        {20, 50, 101.325, false},   // the vapour pressure passes the air
                                    // pressure
        {100, 1, 101.325, false},   // saturated at 100 C reaches it
        {20, -0.1, 101.325, false}, // a negative vapour pressure
        {1e10, 0, 101.325, false},  // no saturation pressure as a number
        {nan, 0.5, 101.325, false},
        {20, nan, 101.325, false},
        {20, 0.5, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(insideAirIsSound(c.temp, c.humidity, c.pressure), c.sound)
            << c.temp << " " << c.humidity << " " << c.pressure;
    }
}

TEST(InsideAir, AtTheUsualSetpoints) {
    const InsideAir air = insideAirAt(20, 0.5, 101.325);
    EXPECT_NEAR(air.vapourPressure, 1.17, 0.005);
    EXPECT_NEAR(air.humidityRatio, 0.00726, 0.00005);
    EXPECT_NEAR(air.density, 1.19, 0.005);
    const InsideAir dry = insideAirAt(20, 0, 101.325);
    EXPECT_EQ(dry.vapourPressure, 0);
    EXPECT_EQ(dry.humidityRatio, 0);
    EXPECT_NEAR(dry.density, 1.2041, 0.00005);
}

// Whatever the setpoints, the test lets through only air whose derivation gives usable numbers.
TEST(InsideAir, SoundSetpointsAlwaysGiveFiniteNonNegativeAir) {
    const double temps[] = {-273.15, -273.1, -200, -40, -0.001, 0, 37, 99.6, 100, 150, 300, 1e4, 1e6};
    const double humidities[] = {-1, -1e-9, 0, 0.5, 1, 1.5, 10, 40, 1e3};
    const double pressures[] = {54, 101.325, 108};
    int sound = 0;
    for (double t : temps) {
        for (double rh : humidities) {
            for (double p : pressures) {
                if (!insideAirIsSound(t, rh, p)) continue;
                ++sound;
                const InsideAir air = insideAirAt(t, rh, p);
                EXPECT_TRUE(std::isfinite(air.vapourPressure)) << t << " " << rh << " " << p;
                EXPECT_GE(air.vapourPressure, 0) << t << " " << rh << " " << p;
                EXPECT_LT(air.vapourPressure, p) << t << " " << rh << " " << p;
                EXPECT_TRUE(std::isfinite(air.humidityRatio)) << t << " " << rh << " " << p;
                EXPECT_GE(air.humidityRatio, 0) << t << " " << rh << " " << p;
                EXPECT_TRUE(std::isfinite(air.density)) << t << " " << rh << " " << p;
                EXPECT_GT(air.density, 0) << t << " " << rh << " " << p;
            }
        }
    }
    EXPECT_GT(sound, 0);
}

TEST(InsideAir, DeriveWritesTheThreeFields) {
    Scenario scenario;
    scenario.insideTemp = 25;
    scenario.insideRH = 0.6;
    scenario.airPressure = 95;
    deriveInsideAir(scenario);
    const InsideAir air = insideAirAt(25, 0.6, 95);
    EXPECT_EQ(scenario.insideVapourPressure, air.vapourPressure);
    EXPECT_EQ(scenario.insideHumidityRatio, air.humidityRatio);
    EXPECT_EQ(scenario.insideAirDensity, air.density);
    EXPECT_DOUBLE_EQ(air.vapourPressure, saturationPressure(25) * 0.6);
}

} // namespace
} // namespace barnvent
