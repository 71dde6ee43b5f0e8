#include "device/recording_device.h"

namespace barnvent {

Key RecordingDevice::readKey() {
    const Key key = ForwardingDevice::readKey();
    record_.add(key);
    return key;
}

} // namespace barnvent
