#pragma once

#include "graph/control_flows.h"
#include "graph/herd_check.h"
#include "graph/line_sweep.h"
#include "graph/plot_mapping.h"
#include "scenario/scenario.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace barnvent {

// The carbon dioxide line across the plot and where its label goes.
struct CO2Line {
    double flow = 0;     // m3/s
    std::int32_t y = 0;  // pixel row of the line
    int labelColumn = 0; // text cell of the label's first character
    int labelRow = 0;
    // Where the label stands after the axis labels, the rest of its row holds nothing, so the flow
    // is written there with all its digits.
    bool labelHasRestOfRow = false;
};

// Where the moisture and temperature lines cross.
struct Intersection {
    double moistureFlow = 0; // m3/s
    double outdoorTemp = 0;  // C
};

// Everything one ventilation graph shows, worked out from the scenario before anything is drawn.
struct GraphModel {
    PlotAxes axes;
    HerdHeatAtInside herdHeat;      // the panel's heat and moisture figures
    ControlFlows flows;             // what the temperature and moisture flows are computed from
    std::optional<CO2Line> co2Line; // none where the inside and outside levels are equal
    std::vector<FlowSegment> moistureLine;
    std::vector<FlowSegment> temperatureLine;
    std::optional<Intersection> intersection; // none where the lines do not cross on the plot
    // What the graph says in the intersection's place: the lines hold no design for this herd.
    std::vector<HerdProblem> herdProblems;
};

GraphModel computeGraph(const Scenario& scenario);

} // namespace barnvent
