#pragma once

#include "graph/graph_model.h"

#include <string>

namespace barnvent {

// The numbers behind one graph as CSV: the header outdoor_C,temperature_m3s,moisture_m3s,co2_m3s,
// then one row for each whole degree from the left end of the temperature axis to its right end,
// with the flows the three lines are drawn from, in m3/s with four decimals. A negative
// temperature flow means the barn needs heat at that outdoor temperature; a flow that has no value
// there leaves its field empty.
std::string graphTableCsv(const GraphModel& graph);

} // namespace barnvent
