#pragma once

#include "scenario/scenario.h"

#include <string>
#include <string_view>

// The design view's calls into the program. The page asks with one JSON request and gets one JSON
// answer (web/design_calls.cpp lists them); between them the program reads the fields' texts by
// the PC screen's rules and works the graph out with the same code as the PC screen.
namespace barnvent::page {

// The scenario of the graph the PC screen drew last, for the design view to open as a design.
void keepGraphScenario(const Scenario& scenario);

// The answer to one request of the design view. Throws where the request cannot be answered (it
// is no JSON, or no memory is left); the page's way in (design_call_entry.cpp) catches it.
std::string designAnswer(std::string_view requestJson);

// The answer that tells the page why its request failed.
std::string failedAnswer(std::string_view why);

} // namespace barnvent::page
