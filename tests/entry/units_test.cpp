#include "entry/units.h"

#include <gtest/gtest.h>
#include <limits>

namespace barnvent {
namespace {

TEST(Units, AValueIsKeptOnlyWhileItStaysANumberBothWays) {
    constexpr double largest = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        UnitConversion unit;
        double typed;
        bool kept;
    } cases[] = {
        {"kW", fromKilowatts, 1e305, true},
        {"kW", fromKilowatts, 1e306, false}, // 1e309 W
        {"kW", fromKilowatts, -1e306, false},
        {"kW", fromKilowatts, largest / 1000, true},
        {"ppm", fromPpm, 1e308, true},
        {"ppm", fromPpm, largest, false}, // the fraction comes back above the largest double
        {"ppm", fromPpm, 4.9e-324, true},
        {"percent", fromPercent, 1e306, true},
        {"as typed", asTyped, largest, true},
        {"as typed", asTyped, -largest, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.unit.keepsAsNumber(c.typed), c.kept) << c.name << " " << c.typed;
    }
    EXPECT_EQ(fromPercent(50), 0.5);
    EXPECT_EQ(fromPpm(1000), 0.001);
    EXPECT_EQ(fromKilowatts(-2.5), -2500);
}

} // namespace
} // namespace barnvent
