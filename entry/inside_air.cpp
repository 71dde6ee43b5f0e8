#include "entry/inside_air.h"

#include "physics/moist_air.h"

#include <cmath>

namespace barnvent {

InsideAir insideAirAt(double insideTemp, double insideRH, double airPressure) {
    InsideAir air;
    air.vapourPressure = saturationPressure(insideTemp) * insideRH;
    air.humidityRatio = humidityRatio(air.vapourPressure, airPressure);
    air.density = moistAirDensity(insideTemp, air.humidityRatio, airPressure);
    return air;
}

bool insideAirIsSound(double insideTemp, double insideRH, double airPressure) {
    // At or below absolute zero the saturation pressure takes the logarithm of a kelvin
    // temperature that is not positive, and the density divides by it.
    if (!std::isfinite(insideTemp) || !(insideTemp + kelvinOffset > 0)) return false;
    if (!std::isfinite(insideRH) || !std::isfinite(airPressure) || !(airPressure > 0)) return false;
    const double saturation = saturationPressure(insideTemp);
    if (!std::isfinite(saturation)) return false;
    const double vapourPressure = saturation * insideRH;
    // The humidity ratio divides by the air pressure less the vapour pressure.
    if (!std::isfinite(vapourPressure) || vapourPressure < 0 || vapourPressure >= airPressure) return false;
    const InsideAir air = insideAirAt(insideTemp, insideRH, airPressure);
    return std::isfinite(air.humidityRatio) && air.humidityRatio >= 0 && std::isfinite(air.density) &&
           air.density > 0;
}

bool insideAirIsSound(const Scenario& scenario) {
    return insideAirIsSound(scenario.insideTemp, scenario.insideRH, scenario.airPressure);
}

void deriveInsideAir(Scenario& scenario) {
    const InsideAir air = insideAirAt(scenario.insideTemp, scenario.insideRH, scenario.airPressure);
    scenario.insideVapourPressure = air.vapourPressure;
    scenario.insideHumidityRatio = air.humidityRatio;
    scenario.insideAirDensity = air.density;
}

} // namespace barnvent
