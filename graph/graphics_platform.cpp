#include "graph/graphics_platform.h"

#include "console/program_exit.h"
#include "graph/graph_steps.h"

namespace barnvent {

std::string_view graphicsErrorText(GraphicsResult result) {
    switch (result) {
    case GraphicsResult::ok:
        return "No error";
    case GraphicsResult::notDetected:
        return "Graphics hardware not detected";
    case GraphicsResult::driverRefused:
        return "Invalid graphics driver";
    }
    return "Unknown graphics error";
}

GraphicsResult registerDisplayDriver(std::string_view) {
    return GraphicsResult::ok;
}

GraphicsResult initialiseGraphics(Device& device) {
    return device.graphicsSupport() == GraphicsSupport::available ? GraphicsResult::ok
                                                                  : GraphicsResult::notDetected;
}

std::string driverRefusedMessage(std::string_view driverName, GraphicsResult result) {
    return std::string(driverName) + ": " + std::string(graphicsErrorText(result));
}

std::string initErrorMessage(GraphicsResult result) {
    return "Graphics init error: " + std::string(graphicsErrorText(result));
}

void endWithoutGraphics(Console& console, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) console.writeLine(line);
    console.present();
    throw ProgramExit{exitNoGraphics};
}

void startGraphics(Session& session) {
    Console& console = session.console;
    for (std::string_view name : displayDriverNames) {
        const GraphicsResult registered = registerDisplayDriver(name);
        if (registered != GraphicsResult::ok)
            endWithoutGraphics(console, {driverRefusedMessage(name, registered)});
    }
    const GraphicsResult initialised = initialiseGraphics(console.device());
    if (initialised != GraphicsResult::ok) {
        endWithoutGraphics(console,
                           {initErrorMessage(initialised), "(You probably don't have a graphics card!)"});
    }
}

void closeGraphics(Session& session) {
    if (session.graphics.shown()) session.graphics.close();
}

} // namespace barnvent
