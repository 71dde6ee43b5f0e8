#pragma once

// The physics of the barn air: pure functions of their arguments. Pressures are in kPa,
// temperatures in degrees Celsius, humidity ratios in kg of water per kg of dry air.
namespace barnvent {

constexpr double kelvinOffset = 273.15;
constexpr double gasConstantDryAir = 287.055; // J/(kg K)
constexpr double molarMassRatio = 0.62198;    // water vapour to dry air
constexpr double standardPressure = 101.325;  // kPa at sea level

// x raised to y through the logarithm; defined for x > 0 only.
double power(double x, double y);

// a + b t + c t^2, evaluated as (a + b t) + c t t.
double quadratic(double a, double b, double c, double t);

// Barometric pressure at a site elevation z (m above sea level).
double pressureFromElevation(double z);

// Saturation vapour pressure of water at t: over ice below 0 degrees, over water from 0 up.
double saturationPressure(double t);

// Humidity ratio of air with vapour pressure pw at barometric pressure p.
double humidityRatio(double pw, double p);

// Kilograms of dry air per cubic metre of moist air at t, w and p.
double moistAirDensity(double t, double w, double p);

} // namespace barnvent
