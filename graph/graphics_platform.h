#pragma once

#include "session/session.h"

#include <array>
#include <string>
#include <string_view>

namespace barnvent {

// The outcome of a request to the graphics platform.
enum class GraphicsResult { ok, notDetected, driverRefused };

// The platform's text for each result.
std::string_view graphicsErrorText(GraphicsResult result);

// The display drivers registered before every graph, in their order.
constexpr std::array<std::string_view, 5> displayDriverNames{"CGA", "EGA/VGA", "Herc", "AT&T", "PC 3270"};

// Registers a display driver. Our screen needs no separate drivers, so every one is accepted.
GraphicsResult registerDisplayDriver(std::string_view name);
// Detects whether the device can show the graphics screen at all.
GraphicsResult initialiseGraphics(Device& device);

// The console lines that report a failure to start graphics.
std::string driverRefusedMessage(std::string_view driverName, GraphicsResult result);
std::string initErrorMessage(GraphicsResult result);

// Writes the lines from where the cursor stands, shows them, and ends the program with exit code 1.
[[noreturn]] void endWithoutGraphics(Console& console, std::initializer_list<std::string_view> lines);

// Registers the drivers and initialises graphics; returns only when the graph can be shown,
// otherwise reports why over the text screen and ends the program with exit code 1.
void startGraphics(Session& session);

} // namespace barnvent
