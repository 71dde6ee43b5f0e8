#include "graph/control_line.h"

#include "graph/control_flows.h"
#include "graph/plot_mapping.h"

namespace barnvent {

namespace {
constexpr int lastSweepStep = 200;
constexpr double sweepStep = 0.2;     // C between the starts of two segments
constexpr double segmentLength = 1.0; // C; consecutive segments overlap
constexpr std::uint8_t lit = 1;
} // namespace

std::vector<FlowSegment> sweepControlLine(const Scenario& scenario, FlowFunction flow,
                                          UndefinedFlow undefined) {
    const GraphValues& graph = scenario.graph;
    // The stop includes the density: with thin air at high sites the line ends below the plot's top.
    const double stopFlow = graph.flowAxisMax * scenario.insideAirDensity;
    std::vector<FlowSegment> segments;
    for (int k = 0; k <= lastSweepStep; ++k) {
        const double from = graph.tempAxisMin + sweepStep * k;
        const double to = from + segmentLength;
        const std::optional<double> fromFlow = flow(scenario, from);
        const std::optional<double> toFlow = flow(scenario, to);
        if (!fromFlow || !toFlow) {
            if (undefined == UndefinedFlow::endsSweep) break;
            continue;
        }
        segments.push_back({from, *fromFlow, to, *toFlow});
        if (stopFlow <= *toFlow) break;
    }
    return segments;
}

std::vector<FlowSegment> temperatureLine(const Scenario& scenario) {
    return sweepControlLine(scenario, temperatureFlow, UndefinedFlow::endsSweep);
}

std::vector<FlowSegment> moistureLine(const Scenario& scenario) {
    return sweepControlLine(scenario, moistureFlow, UndefinedFlow::leavesSegmentOut);
}

void drawSegments(GraphicsScreen& graphics, const GraphValues& graph,
                  const std::vector<FlowSegment>& segments) {
    for (const FlowSegment& s : segments) {
        graphics.line(pixelX(graph, s.fromTemp), pixelY(graph, s.fromFlow), pixelX(graph, s.toTemp),
                      pixelY(graph, s.toFlow), lit);
    }
}

} // namespace barnvent
