#pragma once

#include "console/device.h"
#include "console/key.h"
#include "console/text_screen.h"
#include "pixels/graphics_screen.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

namespace barnvent {

// Thrown when a key is wanted and the script has none left: the run ends there.
struct ScriptEnded {};

// One screen as the console presented it.
struct PresentedFrame {
    std::variant<TextScreen, GraphicsScreen> screen;
    CursorState cursor;
    // The program then waited for a key on it: a person typing would see it. A screen presented
    // while the next key was already known to be waiting is never seen.
    bool waited = false;

    bool isGraphics() const { return std::holds_alternative<GraphicsScreen>(screen); }
    const TextScreen& text() const { return std::get<TextScreen>(screen); }
    const GraphicsScreen& graphics() const { return std::get<GraphicsScreen>(screen); }
};

// A device that takes its keys from a script and records every screen presented to it.
class ScriptedDevice : public Device {
public:
    explicit ScriptedDevice(std::vector<Key> keys, GraphicsSupport support = GraphicsSupport::available);

    void present(const TextScreen& screen, CursorState cursor) override;
    void present(const GraphicsScreen& screen, CursorState cursor) override;
    Key readKey() override;
    bool keyWaiting() override;
    void waitForKey() override;
    void bell() override { ++bells_; }
    GraphicsSupport graphicsSupport() const override { return support_; }

    // More keys at the end of the script.
    void addKeys(const std::vector<Key>& keys);
    std::size_t keysLeft() const { return keys_.size(); }
    std::size_t keysRead() const { return keysRead_; }
    int bells() const { return bells_; }

    // Keeps at most `limit` frames (the newest); 0 keeps none. All are kept by default.
    void setFrameLimit(std::size_t limit) { frameLimit_ = limit; }
    // Called with every frame as it is presented, kept or not.
    void onPresent(std::function<void(const PresentedFrame&)> observer) { observer_ = std::move(observer); }
    // Called with each frame when the next one takes its place, whether the program waited on it
    // then settled; the last frame of a run stays lastFrame().
    void onFrameDone(std::function<void(const PresentedFrame&)> observer) {
        doneObserver_ = std::move(observer);
    }

    const std::deque<PresentedFrame>& frames() const { return frames_; }
    // The last frame presented; only valid once something was presented.
    const PresentedFrame& lastFrame() const { return last_; }
    bool anyFrame() const { return presented_ > 0; }
    std::size_t framesPresented() const { return presented_; }

private:
    void record(PresentedFrame frame);
    void markWaited();

    std::deque<Key> keys_;
    GraphicsSupport support_;
    std::deque<PresentedFrame> frames_;
    PresentedFrame last_{TextScreen{}, CursorState{}, false};
    std::function<void(const PresentedFrame&)> observer_;
    std::function<void(const PresentedFrame&)> doneObserver_;
    std::size_t frameLimit_ = static_cast<std::size_t>(-1);
    std::size_t presented_ = 0;
    std::size_t keysRead_ = 0;
    int bells_ = 0;
    // The program already knows the next key is there (waitForKey returned on it, or keyWaiting
    // said so): taking it waits on nothing.
    bool nextKeyFound_ = false;
};

} // namespace barnvent
