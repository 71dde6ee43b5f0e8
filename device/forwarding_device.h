#pragma once

#include "console/device.h"
#include "console/key.h"
#include "console/text_screen.h"
#include "pixels/graphics_screen.h"

namespace barnvent {

// Shows everything on the device it wraps and takes the keys from it: the base of a device that
// adds one job to another, overriding only what that job touches.
class ForwardingDevice : public Device {
public:
    explicit ForwardingDevice(Device& shown) : shown_(shown) {}

    void present(const TextScreen& screen, CursorState cursor) override { shown_.present(screen, cursor); }
    void present(const GraphicsScreen& screen, CursorState cursor) override {
        shown_.present(screen, cursor);
    }
    Key readKey() override { return shown_.readKey(); }
    bool keyWaiting() override { return shown_.keyWaiting(); }
    void waitForKey() override { shown_.waitForKey(); }
    void bell() override { shown_.bell(); }
    GraphicsSupport graphicsSupport() const override { return shown_.graphicsSupport(); }

private:
    Device& shown_;
};

} // namespace barnvent
