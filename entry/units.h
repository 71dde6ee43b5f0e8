#pragma once

#include <cmath>

namespace barnvent {

// How a typed value becomes the stored one, and how the stored value is shown again in the unit
// it was typed in: percent and ppm become fractions, kW become W.
struct UnitConversion {
    double (*toStored)(double typed);
    double (*toShown)(double stored);

    double operator()(double typed) const { return toStored(typed); }

    // Whether the value typed is kept as a number and shows as one again. A typed value near the
    // largest a double holds can overflow on the way (1e306 kW in W, or a ppm that comes back
    // from its fraction just above the largest double).
    bool keepsAsNumber(double typed) const {
        const double stored = toStored(typed);
        return std::isfinite(stored) && std::isfinite(toShown(stored));
    }
};

namespace unit {
constexpr double same(double value) {
    return value;
}
constexpr double fromPercent(double typed) {
    return typed / 100;
}
constexpr double toPercent(double stored) {
    return stored * 100;
}
constexpr double fromPpm(double typed) {
    return typed / 1000000;
}
constexpr double toPpm(double stored) {
    return stored * 1000000;
}
constexpr double fromKilowatts(double typed) {
    return typed * 1000;
}
constexpr double toKilowatts(double stored) {
    return stored / 1000;
}
} // namespace unit

constexpr UnitConversion asTyped{unit::same, unit::same};
constexpr UnitConversion fromPercent{unit::fromPercent, unit::toPercent};
constexpr UnitConversion fromPpm{unit::fromPpm, unit::toPpm};
constexpr UnitConversion fromKilowatts{unit::fromKilowatts, unit::toKilowatts};

} // namespace barnvent
