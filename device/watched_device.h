#pragma once

#include "console/device.h"
#include "console/text_screen.h"
#include "device/forwarding_device.h"
#include "pixels/graphics_screen.h"

#include <functional>
#include <utility>

namespace barnvent {

// Shows everything on the device it wraps and takes the keys from it, and tells a watcher of each
// screen once it is shown: the graphics screen, or nullptr when it is the text screen.
class WatchedDevice : public ForwardingDevice {
public:
    using Watcher = std::function<void(const GraphicsScreen* graphics)>;

    explicit WatchedDevice(Device& shown) : ForwardingDevice(shown) {}

    void watch(Watcher watcher) { watcher_ = std::move(watcher); }

    void present(const TextScreen& screen, CursorState cursor) override {
        ForwardingDevice::present(screen, cursor);
        if (watcher_) watcher_(nullptr);
    }
    void present(const GraphicsScreen& screen, CursorState cursor) override {
        ForwardingDevice::present(screen, cursor);
        if (watcher_) watcher_(&screen);
    }

private:
    Watcher watcher_;
};

} // namespace barnvent
