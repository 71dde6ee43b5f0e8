#pragma once

#include "console/console.h"
#include "device/key_script.h"
#include "device/scripted_device.h"
#include "pixels/graphics_screen.h"

#include <string_view>

namespace barnvent {

// A console over a scripted keyboard, as every screen test uses it.
struct ConsoleFixture {
    explicit ConsoleFixture(std::string_view keys = "")
        : device(parseKeyScript(keys)), console(device, graphics) {}

    ScriptedDevice device;
    GraphicsScreen graphics;
    Console console;

    const TextScreen& screen() const { return console.screen(); }
};

} // namespace barnvent
