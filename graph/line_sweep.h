#pragma once

#include "graph/control_flows.h"
#include "graph/plot_mapping.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace barnvent {

// Where a segment end lands on the plot, in pixels.
struct PlotPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const PlotPoint&) const = default;
};

// One piece of a control line: 1 degree of outdoor temperature, the flows at its ends, and where
// the ends land on the plot.
struct FlowSegment {
    double fromTemp = 0; // C
    double fromFlow = 0; // m3/s
    double toTemp = 0;   // C
    double toFlow = 0;   // m3/s
    PlotPoint from;
    PlotPoint to;
};

using FlowFunction = std::optional<double> (*)(const ControlFlows&, double outdoorTemp);

// What a sweep does where its flow is undefined at one end of a segment.
enum class UndefinedFlow {
    endsSweep,        // the line stops there (the temperature line at the inside temperature)
    leavesSegmentOut, // that segment is not drawn, the sweep goes on (the moisture line)
};

// The segments of a control line: from the left end of the temperature axis in steps of 0.2 C, at
// most 201 of them, each 1 C long, until one ends at a flow of flowAxisMax x insideAirDensity or
// more.
std::vector<FlowSegment> sweepControlLine(const ControlFlows& flows, const PlotAxes& axes, FlowFunction flow,
                                          UndefinedFlow undefined);

// The temperature line ends where a segment would end at the inside temperature; the moisture line
// leaves out the segments that end where the outdoor air holds the inside humidity ratio.
std::vector<FlowSegment> temperatureLine(const ControlFlows& flows, const PlotAxes& axes);
std::vector<FlowSegment> moistureLine(const ControlFlows& flows, const PlotAxes& axes);

} // namespace barnvent
