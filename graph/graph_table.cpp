#include "graph/graph_table.h"

#include "console/decimal_text.h"
#include "graph/control_flows.h"
#include "graph/herd_check.h"
#include "graph/plot_mapping.h"
#include "units/units.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace barnvent {

namespace {
// The temperature axis is 40 degrees wide: 41 rows. The bound also holds for an axis so far out
// that adding a degree no longer changes the temperature.
constexpr int maxRows = 41;

// A finite number in fixed notation; a value that rounds to zero shows no minus sign.
std::string fixed(double value, int decimals) {
    std::string text = fixedDecimals(value, decimals);
    if (text.starts_with('-') && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

// What differs between the tables of the two systems of units: the columns' names and the
// outdoor temperature's digits (whole degrees C; F, a degree C apart, to a tenth).
struct TableUnits {
    const char* outdoorColumn;
    const char* flowColumns;
    int outdoorDecimals;
};
constexpr TableUnits siTable{"outdoor_C", "temperature_m3s,moisture_m3s,co2_m3s", 0};
constexpr TableUnits usTable{"outdoor_F", "temperature_cfm,moisture_cfm,co2_cfm", 1};

// The herd's problems at the inside temperature as the graph names them, each with "at T(IN)",
// joined by "; " (the words hold no comma or quote, so the field needs no quoting).
std::string herdNotice(const GraphModel& graph) {
    std::string notice;
    for (HerdProblem problem : graph.herdProblems) {
        if (!notice.empty()) notice += "; ";
        notice += herdProblemWords(problem);
        notice += " at T(IN)";
    }
    if (graph.herdHeat.beyondCigrRange) {
        if (!notice.empty()) notice += "; ";
        notice += "Herd Beyond CIGR 2002's Range";
    }
    return notice;
}
} // namespace

std::string tableNumber(const std::optional<double>& kept, const ShownUnit& unit, int decimals) {
    if (!kept) return {};
    const double shown = toShown(unit, *kept);
    if (!std::isfinite(shown)) return {};
    return fixed(shown, decimals);
}

std::string graphTableCsv(const GraphModel& graph, UnitSystem units) {
    const TableUnits& table = units == UnitSystem::si ? siTable : usTable;
    const ShownUnit& temperature = shownUnit(Measure::temperature, units);
    const ShownUnit& flow = shownUnit(Measure::airFlow, units);
    // Where CIGR's relations give the herd's heat, every row names them in a leading field.
    const bool byCigr = graph.herdHeat.cigrCO2Production.has_value();
    const std::string herdData = byCigr ? "cigr2002," : "";
    std::string csv = std::string(byCigr ? "herd_data," : "") + table.outdoorColumn + ',' +
                      table.flowColumns + ",herd_notice\n";
    const PlotAxes& axes = graph.axes;
    if (!std::isfinite(axes.tempAxisMin) || !std::isfinite(axes.tempAxisMax)) return csv;
    // The last two fields are the same in every row.
    const std::optional<double> co2 =
        graph.co2Line ? std::optional<double>(graph.co2Line->flow) : std::nullopt;
    const std::string co2AndNotice = tableNumber(co2, flow, flow.decimals) + ',' + herdNotice(graph);
    for (int degree = 0; degree < maxRows; ++degree) {
        const double outdoorTemp = axes.tempAxisMin + degree;
        if (outdoorTemp > axes.tempAxisMax) break;
        csv += herdData + tableNumber(outdoorTemp, temperature, table.outdoorDecimals) + ',' +
               tableNumber(temperatureFlow(graph.flows, outdoorTemp), flow, flow.decimals) + ',' +
               tableNumber(moistureFlow(graph.flows, outdoorTemp), flow, flow.decimals) + ',';
        csv += co2AndNotice;
        csv += '\n';
    }
    return csv;
}

} // namespace barnvent
