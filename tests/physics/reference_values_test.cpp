// The moist-air relations against published reference values. Each case prints our value, the
// reference and the difference, so `ctest -R ReferenceValues -V` reproduces the validation table.
#include "physics/moist_air.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

namespace barnvent {
namespace {

struct Reference {
    const char* what;
    double ours;
    double reference;
    double tolerancePercent;
};

void expectWithin(const Reference& r) {
    const double differencePercent = (r.ours - r.reference) / r.reference * 100;
    std::printf("%-52s ours %12.6g  reference %12.6g  difference %+.3f %%\n", r.what, r.ours, r.reference,
                differencePercent);
    EXPECT_LE(std::fabs(differencePercent), r.tolerancePercent) << r.what;
}

TEST(ReferenceValues, SaturationPressureAgainstAshraeTable) {
    // ASHRAE Handbook of Fundamentals (2017), saturation pressure of water vapour, Pa.
    const Reference cases[] = {
        {"saturation pressure at -20 C (over ice), Pa", saturationPressure(-20) * 1000, 103.24, 0.2},
        {"saturation pressure at -5 C (over ice), Pa", saturationPressure(-5) * 1000, 401.74, 0.2},
        {"saturation pressure at 5 C, Pa", saturationPressure(5) * 1000, 872.6, 0.2},
        {"saturation pressure at 25 C, Pa", saturationPressure(25) * 1000, 3169.7, 0.2},
        {"saturation pressure at 50 C, Pa", saturationPressure(50) * 1000, 12351.3, 0.2},
    };
    for (const Reference& r : cases) expectWithin(r);
}

TEST(ReferenceValues, BarometricPressureAgainstStandardAtmosphere) {
    const Reference cases[] = {
        {"pressure at 500 m, Pa", pressureFromElevation(500) * 1000, 95461, 0.1},
        {"pressure at 1000 m, Pa", pressureFromElevation(1000) * 1000, 89875, 0.1},
        {"pressure at 4000 m, Pa", pressureFromElevation(4000) * 1000, 61640, 0.1},
    };
    for (const Reference& r : cases) expectWithin(r);
}

TEST(ReferenceValues, SpecificVolumeOfMoistAir) {
    expectWithin({"specific volume at 30 C, W 0.02, 95461 Pa, m3/kg", 1 / moistAirDensity(30, 0.02, 95.461),
                  0.940855, 0.01});
}

TEST(ReferenceValues, HandCheckedMoistureBalance) {
    // Saturated outdoor air at -25 C holds about 0.39 g/kg; inside air at 15 C and 75 % about 7.95.
    expectWithin({"humidity ratio, -25 C saturated, sea level, g/kg",
                  humidityRatio(saturationPressure(-25), standardPressure) * 1000, 0.39, 2});
    expectWithin({"humidity ratio, 15 C at 75 %, sea level, g/kg",
                  humidityRatio(saturationPressure(15) * 0.75, standardPressure) * 1000, 7.95, 2});
}

} // namespace
} // namespace barnvent
