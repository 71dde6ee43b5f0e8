#include "device/scripted_device.h"

namespace barnvent {

ScriptedDevice::ScriptedDevice(std::vector<Key> keys, GraphicsSupport support)
    : keys_(keys.begin(), keys.end()), support_(support) {}

void ScriptedDevice::record(PresentedFrame frame) {
    if (presented_ > 0 && doneObserver_) doneObserver_(last_);
    ++presented_;
    last_ = frame;
    if (observer_) observer_(last_);
    if (frameLimit_ > 0) {
        frames_.push_back(last_);
        while (frames_.size() > frameLimit_) frames_.pop_front();
    }
}

void ScriptedDevice::present(const TextScreen& screen, CursorState cursor) {
    record(PresentedFrame{screen, cursor, false});
}

void ScriptedDevice::present(const GraphicsScreen& screen, CursorState cursor) {
    record(PresentedFrame{screen, cursor, false});
}

void ScriptedDevice::markWaited() {
    last_.waited = true;
    if (!frames_.empty()) frames_.back().waited = true;
}

Key ScriptedDevice::readKey() {
    // A key the program already found waiting is taken at once: the screen now presented is
    // never shown to a person typing, and so is no screen waited on.
    if (!nextKeyFound_) markWaited();
    if (keys_.empty()) throw ScriptEnded{};
    const Key key = keys_.front();
    keys_.pop_front();
    ++keysRead_;
    nextKeyFound_ = false;
    return key;
}

bool ScriptedDevice::keyWaiting() {
    if (!keys_.empty()) nextKeyFound_ = true;
    return !keys_.empty();
}

void ScriptedDevice::waitForKey() {
    if (!nextKeyFound_) markWaited();
    if (keys_.empty()) throw ScriptEnded{};
    nextKeyFound_ = true;
}

void ScriptedDevice::addKeys(const std::vector<Key>& keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

} // namespace barnvent
