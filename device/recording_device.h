#pragma once

#include "console/device.h"
#include "console/key.h"
#include "device/key_record.h"

namespace barnvent {

// Shows everything on the device it wraps and takes the keys from it, adding each key the
// program reads to a key record as it is read.
class RecordingDevice : public Device {
public:
    RecordingDevice(Device& shown, KeyRecordFile& record) : shown_(shown), record_(record) {}

    void present(const TextScreen& screen, CursorState cursor) override { shown_.present(screen, cursor); }
    void present(const GraphicsScreen& screen, CursorState cursor) override {
        shown_.present(screen, cursor);
    }
    Key readKey() override;
    bool keyWaiting() override { return shown_.keyWaiting(); }
    void waitForKey() override { shown_.waitForKey(); }
    void bell() override { shown_.bell(); }
    GraphicsSupport graphicsSupport() const override { return shown_.graphicsSupport(); }

private:
    Device& shown_;
    KeyRecordFile& record_;
};

} // namespace barnvent
