#include "graph/line_sweep.h"

#include <array>
#include <cstddef>

namespace barnvent {

namespace {
constexpr std::size_t lastSweepStep = 200;
constexpr double sweepStep = 0.2;     // C between the starts of two segments
constexpr double segmentLength = 1.0; // C; consecutive segments overlap

// A temperature of the sweep: whether there is a flow, the flow, and its place on the plot.
struct SweepPoint {
    bool defined = false;
    double flow = 0; // m3/s
    PlotPoint point;
};

SweepPoint sweepPoint(const ControlFlows& flows, const PlotAxes& axes, FlowFunction flow, double temp) {
    const std::optional<double> value = flow(flows, temp);
    if (!value) return {};
    return {true, *value, {pixelX(axes, temp), pixelY(axes, *value)}};
}

// Every step of a sweep, each a segment's start, worked out before the segments are put together:
// the evaluations do not depend on one another, so the processor overlaps them. Segment k ends
// one degree on, most often at the very temperature of step k + 5, so that most points serve two
// segments. A line that stops early has had a few points worked out for nothing.
class SweepSteps {
public:
    static constexpr std::size_t count = lastSweepStep + 1;

    SweepSteps(const ControlFlows& flows, const PlotAxes& axes, FlowFunction flow)
        : flows_(flows), axes_(axes), flow_(flow) {
        for (std::size_t k = 0; k < count; ++k) {
            temp_[k] = axes.tempAxisMin + sweepStep * static_cast<double>(k);
            points_[k] = sweepPoint(flows, axes, flow, temp_[k]);
        }
    }

    double start(std::size_t k) const { return temp_[k]; }
    const SweepPoint& at(std::size_t k) const { return points_[k]; }
    // The end of segment k; one that falls between two steps serves that segment alone.
    SweepPoint end(std::size_t k) const {
        const double to = temp_[k] + segmentLength;
        const std::size_t step = k + stepsPerSegment;
        if (step < count && temp_[step] == to) return points_[step];
        return sweepPoint(flows_, axes_, flow_, to);
    }

private:
    static constexpr std::size_t stepsPerSegment = 5;
    const ControlFlows& flows_;
    const PlotAxes& axes_;
    FlowFunction flow_;
    std::array<double, count> temp_{};
    std::array<SweepPoint, count> points_{};
};
} // namespace

std::vector<FlowSegment> sweepControlLine(const ControlFlows& flows, const PlotAxes& axes, FlowFunction flow,
                                          UndefinedFlow undefined) {
    const SweepSteps steps(flows, axes, flow);
    // The stop includes the density: with thin air at high sites the line ends below the plot's top.
    const double stopFlow = axes.flowAxisMax * flows.insideAirDensity;
    std::vector<FlowSegment> segments;
    segments.reserve(SweepSteps::count);
    for (std::size_t k = 0; k < SweepSteps::count; ++k) {
        const SweepPoint& from = steps.at(k);
        const SweepPoint to = steps.end(k);
        if (!from.defined || !to.defined) {
            if (undefined == UndefinedFlow::endsSweep) break;
            continue;
        }
        const double fromTemp = steps.start(k);
        segments.push_back({fromTemp, from.flow, fromTemp + segmentLength, to.flow, from.point, to.point});
        if (stopFlow <= to.flow) break;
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
