#include "graph/line_sweep.h"

namespace barnvent {

namespace {
constexpr int lastSweepStep = 200;
constexpr double sweepStep = 0.2;     // C between the starts of two segments
constexpr double segmentLength = 1.0; // C; consecutive segments overlap
} // namespace

std::vector<FlowSegment> sweepControlLine(const ControlFlows& flows, const PlotAxes& axes, FlowFunction flow,
                                          UndefinedFlow undefined) {
    // The stop includes the density: with thin air at high sites the line ends below the plot's top.
    const double stopFlow = axes.flowAxisMax * flows.insideAirDensity;
    std::vector<FlowSegment> segments;
    for (int k = 0; k <= lastSweepStep; ++k) {
        const double from = axes.tempAxisMin + sweepStep * k;
        const double to = from + segmentLength;
        const std::optional<double> fromFlow = flow(flows, from);
        const std::optional<double> toFlow = flow(flows, to);
        if (!fromFlow || !toFlow) {
            if (undefined == UndefinedFlow::endsSweep) break;
            continue;
        }
        segments.push_back({from, *fromFlow, to, *toFlow});
        if (stopFlow <= *toFlow) break;
    }
    return segments;
}

std::vector<FlowSegment> temperatureLine(const ControlFlows& flows, const PlotAxes& axes) {
    return sweepControlLine(flows, axes, temperatureFlow, UndefinedFlow::endsSweep);
}

std::vector<FlowSegment> moistureLine(const ControlFlows& flows, const PlotAxes& axes) {
    return sweepControlLine(flows, axes, moistureFlow, UndefinedFlow::leavesSegmentOut);
}

} // namespace barnvent
