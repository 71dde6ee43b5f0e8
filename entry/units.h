#pragma once

namespace barnvent {

// How a typed value becomes the stored one: percent and ppm become fractions, kW become W.
constexpr double asTyped(double typed) {
    return typed;
}
constexpr double fromPercent(double typed) {
    return typed / 100;
}
constexpr double fromPpm(double typed) {
    return typed / 1000000;
}
constexpr double fromKilowatts(double typed) {
    return typed * 1000;
}

using UnitConversion = double (*)(double);

} // namespace barnvent
