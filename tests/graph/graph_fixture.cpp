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

HerdHeatPolynomials dairyHerdPolynomials(const Scenario& s) {
    const double referenceMass = 500; // kg
    const double herdMass = (power(s.cowMass / referenceMass, 0.734) * referenceMass) * s.cowCount;
    HerdHeatPolynomials herd;
    for (HeatKind kind : allHeatKinds) {
        const HeatPolynomial perKg = s.heatCoefficients.polynomial(kind, AnimalSlot::dairyCows);
        herd[kind] = {herdMass * perKg.a, herdMass * perKg.b, herdMass * perKg.c};
    }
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
    s.herd = dairyHerdPolynomials(s);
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
