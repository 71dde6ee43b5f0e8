#pragma once

#include "graph/graph_model.h"
#include "units/units.h"

#include <optional>
#include <string>

namespace barnvent {

// The numbers behind one graph as CSV: the header
// outdoor_C,temperature_m3s,moisture_m3s,co2_m3s,herd_notice, then one row for each whole degree
// from the left end of the temperature axis to its right end, with the flows the three lines are
// drawn from, in m3/s with four decimals. A negative temperature flow means the barn needs heat at
// that outdoor temperature; a flow that has no value there leaves its field empty.
//
// herd_notice is what the graph says in the intersection's place when the herd's heat at the
// inside temperature makes the lines unfit to design from (such as "Latent Heat Is Below Zero at
// T(IN)"), the same in every row, and empty for a herd without such a problem. It is a column of
// the table rather than a line of its own, so that every row has the same fields and a program
// that reads the file as a table, or a spreadsheet filtered to a few rows, still sees it.
//
// Where CIGR's relations give the herd's heat, a leading field herd_data names them in every row.
// In US customary units the same rows read outdoor_F (to a tenth) and the flows in cfm
// (temperature_cfm, moisture_cfm, co2_cfm, with one decimal).
std::string graphTableCsv(const GraphModel& graph, UnitSystem units = UnitSystem::si);

// A number as the table writes it: the kept value in `unit` with `decimals` digits, no minus sign
// on a value that rounds to zero, and nothing for a value there is none of or that the unit takes
// beyond a double.
std::string tableNumber(const std::optional<double>& kept, const ShownUnit& unit, int decimals);

} // namespace barnvent
