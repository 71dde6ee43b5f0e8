#pragma once

#include "pixels/graphics_screen.h"
#include "scenario/scenario.h"

#include <optional>
#include <vector>

namespace barnvent {

// One drawn piece of a control line: 1 degree of outdoor temperature and the flows at its ends.
struct FlowSegment {
    double fromTemp = 0; // C
    double fromFlow = 0; // m3/s
    double toTemp = 0;   // C
    double toFlow = 0;   // m3/s
    bool operator==(const FlowSegment&) const = default;
};

using FlowFunction = std::optional<double> (*)(const Scenario&, double outdoorTemp);

// What a sweep does where its flow is undefined at one end of a segment.
enum class UndefinedFlow {
    endsSweep,        // the line stops there (the temperature line at the inside temperature)
    leavesSegmentOut, // that segment is not drawn, the sweep goes on (the moisture line)
};

// The segments of a control line: from the left end of the temperature axis in steps of 0.2 C, at
// most 201 of them, each 1 C long, until one ends at a flow of flowAxisMax x insideAirDensity or
// more.
std::vector<FlowSegment> sweepControlLine(const Scenario& scenario, FlowFunction flow,
                                          UndefinedFlow undefined);

// The temperature line ends where a segment would end at the inside temperature; the moisture line
// leaves out the segments that end where the outdoor air holds the inside humidity ratio.
std::vector<FlowSegment> temperatureLine(const Scenario& scenario);
std::vector<FlowSegment> moistureLine(const Scenario& scenario);

// Draws the segments lit on the plot; the clip window cuts what falls beside or beyond it.
void drawSegments(GraphicsScreen& graphics, const GraphValues& graph,
                  const std::vector<FlowSegment>& segments);

} // namespace barnvent
