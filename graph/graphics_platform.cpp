#include "graph/graphics_platform.h"

#include "console/program_exit.h"
#include "pixels/graphics_screen.h"

namespace barnvent {

std::string_view graphicsErrorText(GraphicsResult result) {
    switch (result) {
    case GraphicsResult::ok:
        return "No error";
    case GraphicsResult::notDetected:
        return "Graphics hardware not detected";
    }
    return "Unknown graphics error";
}

GraphicsResult initialiseGraphics(Device& device) {
    return device.graphicsSupport() == GraphicsSupport::available ? GraphicsResult::ok
                                                                  : GraphicsResult::notDetected;
}

std::string initErrorMessage(GraphicsResult result) {
    return "Graphics init error: " + std::string(graphicsErrorText(result));
}

void endWithoutGraphics(Console& console, std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) console.writeLine(line);
    console.present();
    throw ProgramExit{exitNoGraphics};
}

void startGraphics(Console& console) {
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
