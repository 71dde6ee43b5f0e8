#pragma once

#include "console/console.h"
#include "console/device.h"
#include "session/session.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace barnvent {

// The outcome of a request to the graphics platform.
enum class GraphicsResult { ok, notDetected };

// The platform's text for each result.
std::string_view graphicsErrorText(GraphicsResult result);

// Detects whether the device can show the graphics screen at all.
GraphicsResult initialiseGraphics(Device& device);

// The console line that reports a failure to start graphics.
std::string initErrorMessage(GraphicsResult result);

// Writes the lines from where the cursor stands, shows them, and ends the program with exit code 1.
[[noreturn]] void endWithoutGraphics(Console& console, std::initializer_list<std::string_view> lines);

// Returns only when the graph can be shown; otherwise reports why over the text screen and ends
// the program with exit code 1. Our screen needs no display drivers of its own to be registered.
void startGraphics(Console& console);

// Leaves the graphics screen; does nothing when it is not shown.
void closeGraphics(Session& session);

} // namespace barnvent
