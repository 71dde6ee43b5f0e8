#include "graph/control_flows.h"

#include "graph/graph_constants.h"
#include "physics/moist_air.h"

#include <cmath>
#include <limits>

namespace barnvent {

namespace {
std::optional<double> finiteOrNone(double value) {
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

double atInsideTemp(const HeatPolynomial& herdPoly, double insideTemp) {
    return quadratic(herdPoly.a, herdPoly.b, herdPoly.c, insideTemp);
}
} // namespace

void computePanelSensibleHeat(Scenario& scenario) {
    scenario.graph.panelSensibleHeat = atInsideTemp(scenario.herd.herdSensiblePoly, scenario.insideTemp);
}

void computeMoistureValues(Scenario& scenario) {
    // An inside air without a humidity ratio leaves the moisture line without any flow.
    scenario.insideHumidityRatio =
        humidityRatioAt(scenario.insideTemp, scenario.insideRH, scenario.airPressure)
            .value_or(std::numeric_limits<double>::quiet_NaN());
    scenario.graph.panelLatentHeat = atInsideTemp(scenario.herd.herdLatentPoly, scenario.insideTemp);
    scenario.graph.moistureProduction = scenario.graph.panelLatentHeat / latentHeatVaporisation;
}

void computePanelTotalHeat(Scenario& scenario) {
    scenario.graph.panelTotalHeat = atInsideTemp(scenario.herd.herdTotalPoly, scenario.insideTemp);
}

std::optional<double> temperatureFlow(const Scenario& scenario, double outdoorTemp) {
    const double rise = scenario.insideTemp - outdoorTemp;
    const double heatPerFlow = (scenario.insideAirDensity * specificHeatAir) * rise;
    if (heatPerFlow == 0) return std::nullopt;
    const double surplusHeat = scenario.graph.panelSensibleHeat + scenario.supplementalHeat -
                               (scenario.shellUA + scenario.perimeterLoss) * rise;
    return finiteOrNone(surplusHeat / heatPerFlow);
}

std::optional<double> humidityRatioAt(double t, double rh, double p) {
    if (!(t > -kelvinOffset)) return std::nullopt;
    const double vapourPressure = saturationPressure(t) * rh;
    if (!std::isfinite(vapourPressure) || vapourPressure == p) return std::nullopt;
    return finiteOrNone(humidityRatio(vapourPressure, p));
}

std::optional<double> moistureFlow(const Scenario& scenario, double outdoorTemp) {
    const std::optional<double> outdoorRatio =
        humidityRatioAt(outdoorTemp, scenario.outsideRH, scenario.airPressure);
    if (!outdoorRatio) return std::nullopt;
    const double ratioDifference = scenario.insideHumidityRatio - *outdoorRatio;
    if (ratioDifference == 0 || scenario.insideAirDensity == 0) return std::nullopt;
    const double dryAirFlow = scenario.graph.moistureProduction / ratioDifference; // kg/s
    return finiteOrNone(dryAirFlow / scenario.insideAirDensity);
}

std::optional<double> co2Flow(const Scenario& scenario) {
    const double production = scenario.graph.panelTotalHeat / heatPerLitreCO2;              // L/s
    const double uptake = (scenario.insideCO2 - scenario.outsideCO2) * litresPerCubicMetre; // L per m3
    if (uptake == 0) return std::nullopt;
    return finiteOrNone(production / uptake);
}

} // namespace barnvent
