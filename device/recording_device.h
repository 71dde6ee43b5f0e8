#pragma once

#include "console/device.h"
#include "console/key.h"
#include "device/forwarding_device.h"
#include "device/key_record.h"

namespace barnvent {

// Shows everything on the device it wraps and takes the keys from it, adding each key the
// program reads to a key record as it is read.
class RecordingDevice : public ForwardingDevice {
public:
    RecordingDevice(Device& shown, KeyRecordFile& record) : ForwardingDevice(shown), record_(record) {}

    Key readKey() override;

private:
    KeyRecordFile& record_;
};

} // namespace barnvent
