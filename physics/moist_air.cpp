#include "physics/moist_air.h"

#include <cmath>

namespace barnvent {

double power(double x, double y) {
    return std::exp(y * std::log(x));
}

double quadratic(double a, double b, double c, double t) {
    return (a + b * t) + c * t * t;
}

double pressureFromElevation(double z) {
    return standardPressure * std::exp(-0.00011943 * z) - 0.000006799 * z - 0.00000006976 * z * z;
}

double saturationPressure(double t) {
    const double kelvin = t + kelvinOffset;
    if (kelvin < kelvinOffset) {
        // Saturation over ice.
        return std::exp(24.2779 - 6238.64 / kelvin - 0.344438 * std::log(kelvin));
    }
    // Saturation over water.
    return std::exp(89.63121 - 7511.52 / kelvin + 0.02399897 * kelvin - 1.1654551e-5 * kelvin * kelvin -
                    1.2810336e-8 * power(kelvin, 3) + 2.0998405e-11 * power(kelvin, 4) -
                    12.150799 * std::log(kelvin));
}

double humidityRatio(double pw, double p) {
    return molarMassRatio * pw / (p - pw);
}

double moistAirDensity(double t, double w, double p) {
    const double kelvin = t + kelvinOffset;
    const double specificVolume = gasConstantDryAir * kelvin * (1 + 1.6078 * w) / (1000 * p);
    return 1 / specificVolume;
}

} // namespace barnvent
