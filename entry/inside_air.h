#pragma once

#include "scenario/scenario.h"

namespace barnvent {

// The inside air at the setpoints, as the graph uses it.
struct InsideAir {
    double vapourPressure = 0; // kPa
    double humidityRatio = 0;  // kg water per kg dry air
    double density = 0;        // kg dry air per m3
};

// insideRH is a fraction; pressures in kPa.
InsideAir insideAirAt(double insideTemp, double insideRH, double airPressure);

// Whether the inside air can be derived at all: the temperature above absolute zero, the vapour
// pressure from 0 up to (not reaching) the air pressure, every result a finite number, and the
// humidity ratio and density not negative.
bool insideAirIsSound(double insideTemp, double insideRH, double airPressure);
bool insideAirIsSound(const Scenario& scenario);

// Sets insideVapourPressure, insideHumidityRatio and insideAirDensity from the setpoints.
void deriveInsideAir(Scenario& scenario);

} // namespace barnvent
