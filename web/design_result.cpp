#include "web/design_result.h"

#include "console/decimal_text.h"
#include "console/number_format.h"
#include "graph/axis_labels.h"
#include "graph/axis_scale.h"
#include "graph/graph_table.h"
#include "graph/intersection_text.h"
#include "graph/per_head_flows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace barnvent {

namespace {
// The same kind of JSON value as the design file is written with, so that the page's program
// holds one copy of its code.
using json = nlohmann::ordered_json;

// A number as the console writes it, without the blanks of its field.
std::string shown(double value, int width, int decimals) {
    std::string text = formatFixed(value, width, decimals);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

// The part of a segment inside the plot (outdoor temperature by flow), as the clip window of the
// PC's graph keeps it; none when it misses the plot. A line far off the plot then costs the page
// nothing and its numbers stay within what a drawing can hold.
struct PlotSegment {
    double t0, f0, t1, f1;
};
std::optional<PlotSegment> clippedToPlot(const PlotAxes& axes, const FlowSegment& s) {
    const double dt = s.toTemp - s.fromTemp;
    const double df = s.toFlow - s.fromFlow;
    double enter = 0;
    double leave = 1;
    // Each edge of the plot in turn: p is the step towards the outside, q the room left inside.
    const double p[] = {-dt, dt, -df, df};
    const double q[] = {s.fromTemp - axes.tempAxisMin, axes.tempAxisMax - s.fromTemp, s.fromFlow,
                        axes.flowAxisMax - s.fromFlow};
    for (int edge = 0; edge < 4; ++edge) {
        if (p[edge] == 0) {
            if (q[edge] < 0) return std::nullopt;
            continue;
        }
        const double r = q[edge] / p[edge];
        if (p[edge] < 0)
            enter = std::max(enter, r);
        else
            leave = std::min(leave, r);
    }
    if (enter > leave) return std::nullopt;
    return PlotSegment{s.fromTemp + enter * dt, s.fromFlow + enter * df, s.fromTemp + leave * dt,
                       s.fromFlow + leave * df};
}

// The plot as a square of plotUnits each way, the flow axis's top at 0: the page stretches it over
// the plot's box, whatever its size.
constexpr double plotUnits = 1000;

// A segment's text, "M302.0 1000.0L305.0 999.5", made in a buffer of its own: a line holds some
// hundreds of segments, and a text made for each number on its own was the most of a key's time
// in the page.
class SegmentText {
public:
    // False where a place is far beyond the square, or so near half way between two tenths that
    // the rounding of ten times it might tip it the wrong way; fixedDecimals writes those.
    static bool fits(double value) {
        constexpr double widestPlace = 1e6;
        constexpr double nearHalf = 1e-6;
        const double tenths = std::fabs(value) * 10;
        return tenths < widestPlace * 10 && std::fabs(tenths - std::floor(tenths) - 0.5) > nearHalf;
    }
    void add(char command, double across, double down) noexcept {
        put(command);
        putTenths(across);
        put(' ');
        putTenths(down);
    }
    std::string_view text() const noexcept { return {buffer_.data(), length_}; }

private:
    void put(char c) noexcept { buffer_[length_++] = c; }
    // To a tenth as fixedDecimals(value, 1) writes it, for a value that fits: away from half way,
    // ten times it rounded to the nearest whole number is the nearest tenth of the exact value.
    void putTenths(double value) noexcept {
        if (std::signbit(value)) put('-');
        const auto tenths = static_cast<long>(std::floor(std::fabs(value) * 10 + 0.5));
        std::array<char, 8> reversed{};
        std::size_t count = 0;
        for (long whole = tenths / 10; count == 0 || whole > 0; whole /= 10)
            reversed[count++] = static_cast<char>('0' + whole % 10);
        while (count > 0) put(reversed[--count]);
        put('.');
        put(static_cast<char>('0' + tenths % 10));
    }
    // Two places of at most 7 digits each, their signs, points, tenths and commands.
    std::array<char, 48> buffer_{};
    std::size_t length_ = 0;
};

// A line as an SVG path on that square, segment by segment as the PC's graph draws it, and the
// middle of its middle segment, where its name goes; or nothing where it misses the plot.
json lineOnPlot(const PlotAxes& axes, const std::vector<FlowSegment>& segments) {
    const double span = axes.tempAxisMax - axes.tempAxisMin;
    if (!(span > 0) || !(axes.flowAxisMax > 0)) return nullptr;
    const auto across = [&](double t) { return (t - axes.tempAxisMin) / span * plotUnits; };
    const auto down = [&](double f) { return (1 - f / axes.flowAxisMax) * plotUnits; };
    std::vector<PlotSegment> shown;
    for (const FlowSegment& s : segments) {
        if (auto piece = clippedToPlot(axes, s)) shown.push_back(*piece);
    }
    if (shown.empty()) return nullptr;
    std::string path;
    constexpr std::size_t segmentLength = 28;
    path.reserve(shown.size() * segmentLength);
    for (const PlotSegment& s : shown) {
        const double places[] = {across(s.t0), down(s.f0), across(s.t1), down(s.f1)};
        if (!std::all_of(std::begin(places), std::end(places), SegmentText::fits)) {
            path += 'M' + fixedDecimals(places[0], 1) + ' ' + fixedDecimals(places[1], 1) + 'L' +
                    fixedDecimals(places[2], 1) + ' ' + fixedDecimals(places[3], 1);
            continue;
        }
        SegmentText text;
        text.add('M', places[0], places[1]);
        text.add('L', places[2], places[3]);
        path += text.text();
    }
    const PlotSegment& middle = shown[shown.size() / 2];
    json line;
    line["path"] = path;
    line["nameAt"] = json::array({(middle.t0 + middle.t1) / 2, (middle.f0 + middle.f1) / 2});
    return line;
}

// A value of the graph in the units shown: in SI the program's own number, in US customary
// converted from it.
double inUnits(double kept, Measure measure, UnitSystem units) {
    return units == UnitSystem::si ? kept : toShown(shownUnit(measure, units), kept);
}

// The axes' titles in US customary units, in the PC graph's words.
constexpr std::string_view usTemperatureAxisTitle = "OUTDOORS AIR TEMPERATURE, F";
constexpr std::string_view usFlowAxisTitle = "AIR FLOW   CFM";

// The ticks stay where the PC's grid has them, every 5 C; in US customary units they read in F
// and cfm, whole numbers.
json axesOf(const PlotAxes& axes, UnitSystem units) {
    const bool si = units == UnitSystem::si;
    json temperature = json::array();
    for (int i = 0; i < temperatureTicks; ++i) {
        const double value = temperatureTickValue(axes, i);
        temperature.push_back(jsonObject(
            {{"value", value}, {"text", shown(inUnits(value, Measure::temperature, units), 5, 0)}}));
    }
    json flow = json::array();
    const int decimals = si ? flowTickDecimals(axes.flowAxisMax) : 0;
    for (int i = 0; i < flowTicks; ++i) {
        const double value = flowTickValue(axes, i);
        // A flow in cfm is some two thousand times its figure in m3/s: its field is wider.
        flow.push_back(
            jsonObject({{"value", value},
                        {"text", shown(inUnits(value, Measure::airFlow, units), si ? 5 : 9, decimals)}}));
    }
    return jsonObject({{"tempMin", axes.tempAxisMin},
                       {"tempMax", axes.tempAxisMax},
                       {"flowMax", axes.flowAxisMax},
                       {"temperatureTicks", temperature},
                       {"flowTicks", flow},
                       {"temperatureTitle", si ? temperatureAxisTitle : usTemperatureAxisTitle},
                       {"flowTitle", si ? flowAxisTitle : usFlowAxisTitle}});
}

// The herd's heat and moisture at the inside temperature, as the panel beside the PC's graph
// gives them (kW and kg/s, its decimals).
// In US customary units, Btu/h and lb/h in their own digits.
json panelOf(const HerdHeatAtInside& heat, UnitSystem units) {
    struct Figure {
        std::string_view name;
        double value;
        int decimals;
        std::string_view unit;
        Measure measure;
        double kept;
    };
    const Figure figures[] = {
        {"Sensible heat", heat.panelSensibleHeat / 1000, 1, "kW", Measure::heat, heat.panelSensibleHeat},
        {"Latent heat", heat.panelLatentHeat / 1000, 1, "kW", Measure::heat, heat.panelLatentHeat},
        {"Total heat", heat.panelTotalHeat / 1000, 1, "kW", Measure::heat, heat.panelTotalHeat},
        {"Moisture", heat.moistureProduction, 5, "kg/s", Measure::moistureProduction,
         heat.moistureProduction},
    };
    json panel = json::array();
    for (const Figure& f : figures) {
        if (units == UnitSystem::si) {
            panel.push_back(
                jsonObject({{"name", f.name}, {"text", shown(f.value, 8, f.decimals)}, {"unit", f.unit}}));
            continue;
        }
        const ShownUnit& unit = shownUnit(f.measure, units);
        panel.push_back(jsonObject({{"name", f.name},
                                    {"text", shown(toShown(unit, f.kept), 12, unit.decimals)},
                                    {"unit", unit.symbol}}));
    }
    return panel;
}

// The units a flow per head is given in: L/s and m3/h in SI, as designers compare with published
// rates; cfm in US customary units.
std::vector<const ShownUnit*> perHeadUnits(UnitSystem units) {
    if (units == UnitSystem::si)
        return {&shownUnit(Measure::airFlowPerHead, units), &cubicMetresPerHourPerHead};
    return {&shownUnit(Measure::airFlowPerHead, units)};
}

// One flow per head in each of those units, two decimals; none where the graph has no flow there.
json perHeadFlow(const std::optional<double>& flowPerHead, UnitSystem units) {
    if (!flowPerHead || !std::isfinite(*flowPerHead)) return nullptr;
    json texts = json::array();
    for (const ShownUnit* unit : perHeadUnits(units))
        texts.push_back(shown(toShown(*unit, *flowPerHead), 12, 2));
    return texts;
}

json perHeadAt(std::string_view where, const PerHeadFlows& flows, UnitSystem units) {
    return jsonObject({{"where", where},
                       {"outdoorTemp", shown(inUnits(flows.outdoorTemp, Measure::temperature, units), 7, 1)},
                       {"temperature", perHeadFlow(flows.temperature, units)},
                       {"moisture", perHeadFlow(flows.moisture, units)},
                       {"co2", perHeadFlow(flows.co2, units)}});
}

json perHeadOf(const Scenario& scenario, const GraphModel& graph, UnitSystem units) {
    const std::optional<PerHeadTable> table = perHeadFlows(scenario, graph);
    if (!table) return nullptr;
    json rows = json::array();
    if (table->atIntersection) rows.push_back(perHeadAt("intersection", *table->atIntersection, units));
    rows.push_back(perHeadAt("coldest", table->coldest, units));
    rows.push_back(perHeadAt("mildest", table->mildest, units));
    const std::optional<double> heads = headCount(scenario);
    json unitSymbols = json::array();
    for (const ShownUnit* unit : perHeadUnits(units)) unitSymbols.push_back(unit->symbol);
    return jsonObject({{"heads", heads ? json(shown(*heads, 12, 0)) : json(nullptr)},
                       {"units", unitSymbols},
                       {"rows", rows}});
}

// The PC graph's words where the lines cross; in US customary units its two numbers in cfm and F.
json textRows(const GraphModel& graph, UnitSystem units) {
    json rows = json::array();
    for (const std::string& row : intersectionTextRows(graph)) rows.push_back(trimmed(row));
    if (units != UnitSystem::si && graph.intersection && graph.herdProblems.empty() && rows.size() == 4) {
        rows[2] = shown(inUnits(graph.intersection->moistureFlow, Measure::airFlow, units), 7, 0) + " CFM";
        rows[3] = shown(inUnits(graph.intersection->outdoorTemp, Measure::temperature, units), 7, 1) +
                  " F Outdoors";
    }
    return rows;
}
} // namespace

nlohmann::ordered_json jsonObject(std::initializer_list<JsonMember> members) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const JsonMember& member : members) object[std::string(member.first)] = member.second;
    return object;
}

nlohmann::ordered_json designGraphResult(const Scenario& scenario, const GraphModel& graph,
                                         UnitSystem units) {
    const PlotAxes& axes = graph.axes;
    const bool si = units == UnitSystem::si;
    json result =
        jsonObject({{"units", jsonObject({{"flow", shownUnit(Measure::airFlow, units).symbol},
                                          {"temperature", shownUnit(Measure::temperature, units).symbol}})},
                    {"axes", axesOf(axes, units)},
                    {"temperatureLine", lineOnPlot(axes, graph.temperatureLine)},
                    {"moistureLine", lineOnPlot(axes, graph.moistureLine)},
                    {"co2", nullptr},
                    {"intersection", nullptr},
                    {"graphText", textRows(graph, units)},
                    {"panel", panelOf(graph.herdHeat, units)},
                    {"perHead", perHeadOf(scenario, graph, units)}});
    if (graph.co2Line) {
        const double flow = graph.co2Line->flow;
        const bool onPlot = flow >= 0 && flow <= axes.flowAxisMax;
        result["co2"] = jsonObject({{"flow", onPlot ? json(flow) : json(nullptr)},
                                    {"text", shown(inUnits(flow, Measure::airFlow, units), 5, si ? 2 : 0)}});
    }
    // What the graph says about the herd takes the intersection's place, as on the PC's graph.
    if (graph.intersection && graph.herdProblems.empty()) {
        result["intersection"] = jsonObject(
            {{"outdoorTemp", graph.intersection->outdoorTemp},
             {"flow", graph.intersection->moistureFlow},
             {"outdoorTempText",
              shown(inUnits(graph.intersection->outdoorTemp, Measure::temperature, units), 7, si ? 2 : 1)},
             {"flowText",
              shown(inUnits(graph.intersection->moistureFlow, Measure::airFlow, units), 7, si ? 2 : 0)}});
    }
    // The page's table is the CSV's, row by row (no field holds a comma).
    result["csv"] = graphTableCsv(graph, units);
    return result;
}

} // namespace barnvent
