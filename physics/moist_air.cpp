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
    // Saturation over water. The powers of kelvin are taken through its logarithm, as power()
    // takes them; the logarithm is worked out once for the three terms that use it.
    const double logKelvin = std::log(kelvin);
    return std::exp(89.63121 - 7511.52 / kelvin + 0.02399897 * kelvin - 1.1654551e-5 * kelvin * kelvin -
                    1.2810336e-8 * std::exp(3 * logKelvin) + 2.0998405e-11 * std::exp(4 * logKelvin) -
                    12.150799 * logKelvin);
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
