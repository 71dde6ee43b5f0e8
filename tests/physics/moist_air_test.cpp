#include "physics/moist_air.h"

#include <cmath>
#include <gtest/gtest.h>

namespace barnvent {
namespace {

struct Sample {
    const char* what;
    double value;
    double expected;
    double tolerance;
};

TEST(MoistAir, SampleValuesOfTheRelations) {
    const Sample samples[] = {
        {"pressure at sea level", pressureFromElevation(0), 101.325, 0},
        {"pressure at 1000 m", pressureFromElevation(1000), 89.8, 0.05},
        {"pressure at 5000 m", pressureFromElevation(5000), 54.0, 0.05},
        {"pressure at -500 m", pressureFromElevation(-500), 108, 0.5},
        {"saturation at -20 C (ice)", saturationPressure(-20), 0.103, 0.0005},
        {"saturation at -10 C (ice)", saturationPressure(-10), 0.259, 0.0005},
        {"saturation at 0 C (water)", saturationPressure(0), 0.611, 0.0005},
        {"saturation at 10 C", saturationPressure(10), 1.23, 0.005},
        {"saturation at 20 C", saturationPressure(20), 2.34, 0.005},
        {"saturation at 30 C", saturationPressure(30), 4.24, 0.005},
        {"saturation at 40 C", saturationPressure(40), 7.38, 0.005},
        {"dry air at 20 C, sea level", moistAirDensity(20, 0, 101.325), 1.2041, 0.00005},
        {"humidity ratio at 20 C, 50 %", humidityRatio(saturationPressure(20) * 0.5, 101.325), 0.00726,
         0.00002},
        {"air at 20 C, 50 %",
         moistAirDensity(20, humidityRatio(saturationPressure(20) * 0.5, 101.325), 101.325), 1.19, 0.005},
        {"no vapour, no humidity", humidityRatio(0, 95), 0, 0},
        {"quadratic at 0 is a", quadratic(3, 5, 7, 0), 3, 0},
        {"quadratic at 2", quadratic(1, -2, 0.5, 2), 1 - 4 + 2, 1e-15},
        {"power", power(1.1, 0.734), std::pow(1.1, 0.734), 1e-12},
    };
    for (const Sample& sample : samples) {
        EXPECT_NEAR(sample.value, sample.expected, sample.tolerance) << sample.what;
    }
}

TEST(MoistAir, SaturationStepsUpAtFreezing) {
    // Just below 0 C the ice relation holds, about 0.1 % lower than over water at 0 C.
    const double overWater = saturationPressure(0);
    const double overIce = saturationPressure(-0.001);
    EXPECT_LT(overIce, overWater);
    EXPECT_NEAR((overWater - overIce) / overWater, 0.001, 0.0006);
}

TEST(MoistAir, SaturationOverWaterIsTheRelationWithItsPowersThroughTheLogarithm) {
    // The graph's lines and the panel depend on these values to the last bit: however the
    // relation is evaluated, it must give exactly what the relation written with power() gives.
    const auto relation = [](double t) {
        const double kelvin = t + kelvinOffset;
        return std::exp(89.63121 - 7511.52 / kelvin + 0.02399897 * kelvin - 1.1654551e-5 * kelvin * kelvin -
                        1.2810336e-8 * power(kelvin, 3) + 2.0998405e-11 * power(kelvin, 4) -
                        12.150799 * std::log(kelvin));
    };
    for (int step = 0; step <= 20000; ++step) {
        const double t = 0.0037 * step; // 0 to 74 C on an uneven step
        ASSERT_EQ(saturationPressure(t), relation(t)) << t << " C";
    }
    for (const double t : {0.0, 1e-300, 20.0, 99.99, 150.0, 1000.0}) {
        EXPECT_EQ(saturationPressure(t), relation(t)) << t << " C";
    }
}

TEST(MoistAir, ArgumentsAreNotChanged) {
    double t = 20;
    (void)saturationPressure(t);
    (void)moistAirDensity(t, 0.01, 101.325);
    EXPECT_EQ(t, 20);
}

} // namespace
} // namespace barnvent
