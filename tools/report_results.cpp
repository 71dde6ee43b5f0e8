#include "graph/control_flows.h"
#include "graph/design_day_heat.h"
#include "graph/graph_table.h"
#include "graph/herd_check.h"
#include "graph/per_head_flows.h"
#include "graph/plot_mapping.h"
#include "tools/report_parts.h"
#include "tools/report_text.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace barnvent {

namespace {
constexpr double gridStep = 5; // C between the grid's lines

// A flow as the graph's table writes it, in the chosen unit; a dash where it has none.
std::string tableFlow(const std::optional<double>& flow, const ShownUnit& unit) {
    const std::string text = tableNumber(flow, unit, unit.decimals);
    return text.empty() ? std::string(noValue) : text;
}

std::string unitCell(const ShownUnit& unit) {
    return tableCell(unit.symbol);
}

// The per-head figures of one row in every unit the system shows them in.
std::string perHeadCells(const std::optional<double>& flow, const ReportStamp& stamp) {
    std::string html = "<td class=\"n\">" +
                       escapedHtml(perHeadNumber(flow, unitOf(Measure::airFlowPerHead, stamp))) + "</td>";
    if (stamp.units == UnitSystem::si)
        html += "<td class=\"n\">" + escapedHtml(perHeadNumber(flow, cubicMetresPerHourPerHead)) + "</td>";
    return html;
}

} // namespace

std::string reportPanel(const GraphModel& graph, const ReportStamp& stamp) {
    const ShownUnit& heat = unitOf(Measure::heat, stamp);
    const ShownUnit& moisture = unitOf(Measure::moistureProduction, stamp);
    const HerdHeatAtInside& h = graph.herdHeat;
    std::string html = "<section class=\"panel\"><h2>Heat and moisture of the herd at T(IN)</h2>\n"
                       "<table class=\"inputs\">\n";
    const struct {
        std::string_view label;
        double value;
        const ShownUnit& unit;
    } rows[] = {
        {"Sensible", h.panelSensibleHeat, heat},
        {"Latent", h.panelLatentHeat, heat},
        {"Total", h.panelTotalHeat, heat},
        {"Moisture", h.moistureProduction, moisture},
    };
    for (const auto& row : rows)
        html += "<tr>" + tableCell(row.label, "th") + "<td class=\"n\">" +
                escapedHtml(shownNumber(row.value, row.unit)) + "</td>" + unitCell(row.unit) + "</tr>\n";
    html += "</table>" + reportBeyondCigrRange(graph) + "</section>\n";
    return html;
}

std::string reportCrossingWords(const GraphModel& graph, const ReportStamp& stamp) {
    if (!graph.herdProblems.empty()) {
        std::string words = std::string(herdProblemHeading);
        for (HerdProblem problem : graph.herdProblems)
            words += ' ' + std::string(herdProblemWords(problem)) + '.';
        return words + " The lines are not fit to design from.";
    }
    if (!graph.intersection) return "The moisture and temperature lines do not intersect on the graph.";
    const ShownUnit& flow = unitOf(Measure::airFlow, stamp);
    const ShownUnit& temperature = unitOf(Measure::temperature, stamp);
    // The PC graph writes both with two decimals.
    const bool si = stamp.units == UnitSystem::si;
    return "Intersection of moisture/temperature: " +
           shownNumber(graph.intersection->moistureFlow, flow, si ? 2 : 0) + ' ' + std::string(flow.symbol) +
           " at " + shownNumber(graph.intersection->outdoorTemp, temperature, si ? 2 : 1) + ' ' +
           std::string(temperature.symbol) + " outdoors.";
}

std::string reportPerHead(const Scenario& scenario, const GraphModel& graph, const ReportStamp& stamp) {
    std::string html = "<section class=\"per-head\"><h2>Air flow per head</h2>\n";
    const std::optional<PerHeadTable> table = perHeadFlows(scenario, graph);
    if (!table) {
        html +=
            "<p>No flows per head: other animals are entered as a whole herd, or the herd has no animals.</p>"
            "</section>\n";
        return html;
    }
    const ShownUnit& temperature = unitOf(Measure::temperature, stamp);
    const ShownUnit& perHeadUnit = unitOf(Measure::airFlowPerHead, stamp);
    const bool si = stamp.units == UnitSystem::si;
    const std::string units = si ? "<th>" + escapedHtml(perHeadUnit.symbol) + "</th><th>" +
                                       escapedHtml(cubicMetresPerHourPerHead.symbol) + "</th>"
                                 : "<th>" + escapedHtml(perHeadUnit.symbol) + "</th>";
    const std::string span = si ? " colspan=\"2\"" : "";
    html += R"(<table class="flows"><thead><tr><th rowspan="2">Where</th><th rowspan="2">Outdoors, )" +
            escapedHtml(temperature.symbol) + "</th><th" + span + ">Temperature</th><th" + span +
            ">Moisture</th><th" + span + ">CO2</th></tr>\n<tr>" + units + units + units + "</tr></thead>\n";
    const auto row = [&](std::string_view where, const PerHeadFlows& flows) {
        html += "<tr>" + tableCell(where, "th") + "<td class=\"n\">" +
                escapedHtml(shownNumber(flows.outdoorTemp, temperature, si ? 2 : 1)) + "</td>" +
                perHeadCells(flows.temperature, stamp) + perHeadCells(flows.moisture, stamp) +
                perHeadCells(flows.co2, stamp) + "</tr>\n";
    };
    if (table->atIntersection) row("At the intersection", *table->atIntersection);
    row("Coldest end of the axis", table->coldest);
    row("Mildest end of the axis", table->mildest);
    html += "</table></section>\n";
    return html;
}

std::string reportDesignDay(const GraphModel& graph, const ReportStamp& stamp) {
    const DesignDayHeat day = designDayHeat(graph, stamp.designOutdoorTemp);
    const ShownUnit& temperature = unitOf(Measure::temperature, stamp);
    const bool si = stamp.units == UnitSystem::si;
    std::string html = "<section class=\"design-day\"><h2>Heat a cold day needs</h2>\n<p>At " +
                       escapedHtml(shownNumber(day.outdoorTemp, temperature, si ? 0 : 1)) + ' ' +
                       escapedHtml(temperature.symbol) + " outdoors, beyond the supplemental heat entered: ";
    if (!day.hasFigure) {
        html += "no figure (the lines have no flow there, or the heat is beyond reckoning).";
    } else if (!day.heatNeeded) {
        html += "<strong>none</strong> (the moisture line lies at or below the temperature line there).";
    } else {
        const ShownUnit& kilowatts = shownUnit(Measure::heat, UnitSystem::si);
        const ShownUnit& btu = shownUnit(Measure::heat, UnitSystem::usCustomary);
        const ShownUnit& first = si ? kilowatts : btu;
        const ShownUnit& second = si ? btu : kilowatts;
        html += "<strong>" + escapedHtml(shownNumber(day.heatNeeded, first)) + ' ' +
                escapedHtml(first.symbol) + "</strong> (" + escapedHtml(shownNumber(day.heatNeeded, second)) +
                ' ' + escapedHtml(second.symbol) + "), to warm the moisture line's air to T(IN).";
    }
    html += "</p></section>\n";
    return html;
}

// The flows of the graph's table at the temperatures of the grid's lines.
std::string reportFlowTable(const GraphModel& graph, const ReportStamp& stamp) {
    const ShownUnit& temperature = unitOf(Measure::temperature, stamp);
    const ShownUnit& flow = unitOf(Measure::airFlow, stamp);
    std::string html = "<section class=\"table\"><h2>Air flows, " + escapedHtml(flow.symbol) +
                       "</h2>\n<table class=\"flows\"><thead><tr><th>Outdoors, " +
                       escapedHtml(temperature.symbol) +
                       "</th><th>Temperature</th><th>Moisture</th><th>CO2</th></tr></thead>\n";
    const PlotAxes& axes = graph.axes;
    if (std::isfinite(axes.tempAxisMin) && std::isfinite(axes.tempAxisMax)) {
        const std::optional<double> co2 =
            graph.co2Line ? std::optional<double>(graph.co2Line->flow) : std::nullopt;
        for (int step = 0; step <= plotGeometry.xDivisions; ++step) {
            const double t = axes.tempAxisMin + gridStep * step;
            if (t > axes.tempAxisMax) break;
            html += "<tr><td class=\"n\">" + escapedHtml(shownNumber(t, temperature, 0)) +
                    "</td><td class=\"n\">" + escapedHtml(tableFlow(temperatureFlow(graph.flows, t), flow)) +
                    "</td><td class=\"n\">" + escapedHtml(tableFlow(moistureFlow(graph.flows, t), flow)) +
                    "</td><td class=\"n\">" + escapedHtml(tableFlow(co2, flow)) + "</td></tr>\n";
        }
    }
    html += "</table>\n<p class=\"small\">A negative temperature flow means the barn needs heat "
            "there.</p></section>\n";
    return html;
}

} // namespace barnvent
