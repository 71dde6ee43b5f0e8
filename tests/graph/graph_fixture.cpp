#include "graph_fixture.h"

#include "graph/axis_labels.h"
#include "graph/control_lines.h"
#include "graph/data_panel.h"
#include "graph/intersection_text.h"
#include "graph/plot_frame.h"
#include "physics/moist_air.h"

namespace barnvent {

std::string GraphFixture::textAt(int col, int row, int count) const {
    std::string text;
    for (int c = col; c < col + count; ++c) {
        text += graphics.cellShowsText(c, row) ? static_cast<char>(graphics.textAt(c, row)) : '.';
    }
    return text;
}

// The default dairy herd worked out by hand from the dairy coefficients per kg of reference mass
// (sensible 1.8603, -0.03074, -0.0005268 and latent 0.521481, 0.0115591, 0.000575092, as a, b and
// c of a + b t + c t^2 in W/kg):
//   a cow of 550 kg counts as 500 kg x (550 / 500)^0.734 of reference mass:
//     ln 1.1 = 0.0953102; x 0.734 = 0.0699577; e^0.0699577 = 1.0724628; x 500 kg = 536.2314 kg
//   70 cows: 70 x 536.2314 kg = 37536.198 kg
//   sensible: 1.8603 x 37536.198 = 69828.589;  -0.03074 x 37536.198 = -1153.8627;
//             -0.0005268 x 37536.198 = -19.774069
//   latent:   0.521481 x 37536.198 = 19574.414;  0.0115591 x 37536.198 = 433.88467;
//             0.000575092 x 37536.198 = 21.586767
//   total:    69828.589 + 19574.414 = 89403.003;  -1153.8627 + 433.88467 = -719.97803;
//             -19.774069 + 21.586767 = 1.812698
constexpr double workedHerdCows = 70;

HerdHeatPolynomials dairyHerdOf(double cows) {
    const double share = cows / workedHerdCows;
    HerdHeatPolynomials herd;
    herd.herdSensiblePoly = {69828.589 * share, -1153.8627 * share, -19.774069 * share};
    herd.herdLatentPoly = {19574.414 * share, 433.88467 * share, 21.586767 * share};
    herd.herdTotalPoly = {89403.003 * share, -719.97803 * share, 1.812698 * share};
    return herd;
}

HerdHeatPolynomials constantHerd(double sensibleW, double latentW) {
    HerdHeatPolynomials herd;
    herd.herdSensiblePoly.a = sensibleW;
    herd.herdLatentPoly.a = latentW;
    herd.herdTotalPoly.a = sensibleW + latentW;
    return herd;
}

Scenario workedDairyBarn() {
    Scenario s;
    setScenarioDefaults(s);
    setHeatCoefficientDefaults(s);
    s.outsideRH = 0.6;
    s.shellUA = 1000;
    s.perimeter = 100;
    s.perimeterFactor = 2;
    s.perimeterLoss = 200;
    s.insideTemp = 20;
    s.insideRH = 0.75;
    s.insideCO2 = 0.003;
    s.insideVapourPressure = saturationPressure(s.insideTemp) * s.insideRH;
    s.insideHumidityRatio = humidityRatio(s.insideVapourPressure, s.airPressure);
    s.insideAirDensity = moistAirDensity(s.insideTemp, s.insideHumidityRatio, s.airPressure);
    s.animalKind = AnimalKind::dairyCows;
    s.herd = dairyHerdOf(s.cowCount);
    return s;
}

Scenario plainBarn() {
    Scenario s;
    s.insideTemp = 20;
    s.insideRH = 0.6;
    s.outsideRH = 0.8;
    s.airPressure = 101.325;
    s.insideAirDensity = 1.2;
    s.insideCO2 = 0.003;
    s.outsideCO2 = 0.00034;
    return s;
}

GraphModel drawWholeGraph(GraphFixture& f) {
    drawPlotFrame(f.session);
    const GraphModel graph = computeGraph(f.scenario());
    drawAxisLabels(f.console, graph);
    drawCO2Line(f.graphics, f.console, graph);
    drawMoistureLine(f.graphics, f.console, graph);
    drawTemperatureLine(f.graphics, f.console, graph);
    drawIntersectionText(f.console, graph);
    drawDataPanel(f.session, graph);
    return graph;
}

GraphModel graphOnAxes(double tempAxisMin, double flowAxisMax) {
    GraphModel graph;
    graph.axes = {tempAxisMin, tempAxisMin + 40, flowAxisMax};
    return graph;
}

} // namespace barnvent
