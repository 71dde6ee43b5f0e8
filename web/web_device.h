#pragma once

#include "console/device.h"
#include "console/key.h"
#include "console/text_screen.h"
#include "pixels/graphics_screen.h"
#include "web/page_calls.h"
#include "web/page_clock.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace barnvent {

// The page asked for a fresh run from the title screen (Start again, or a session to play,
// whose keys come first); thrown out of the run by the device when it next wants a key.
struct NewRunRequest {
    std::vector<Key> keys;
    // A design to start at, at its graph (the file's JSON text, as the design view sent it);
    // empty for a run from the title screen.
    std::string design;
};

// Reads a session file the user chose: its keys, or throws KeyScriptError (the page shows the
// message and the run goes on unchanged).
using SessionReader = std::function<std::vector<Key>(const std::string& script)>;
// The message for a session file that cannot be followed.
using SessionFault = std::function<std::string(const std::exception& error, const std::string& name)>;

// The PC screen in a canvas of the page, the keys from the page's keyboard and buttons. Each
// screen is painted when the program is about to wait for a key, so that the keys of a played
// session run without painting the screens in between. A long session still hands the page a
// turn every busyStretch of work, so that the page answers
// meanwhile: Break, Start again and the keys typed then are taken at the next key.
class WebDevice : public Device {
public:
    WebDevice(SessionReader reader, SessionFault fault);

    void present(const TextScreen& screen, CursorState cursor) override;
    void present(const GraphicsScreen& screen, CursorState cursor) override;
    // Throws NewRunRequest when the page asked for a fresh run.
    Key readKey() override;
    bool keyWaiting() override;
    void waitForKey() override;
    void bell() override;
    GraphicsSupport graphicsSupport() const override { return GraphicsSupport::available; }

    // The longest the program works on its own keys before the page gets a turn: short enough
    // that a click is answered without a noticeable wait, long enough that the turns cost little.
    static constexpr std::chrono::milliseconds busyStretch{50};
    // How often such a turn also paints the screen the session has come to.
    static constexpr std::chrono::milliseconds progressInterval{250};

    // Told each time a graph is first shown, while its scenario is still the run's.
    void onGraphShown(std::function<void()> observer) { graphShownObserver_ = std::move(observer); }
    // A fresh run: `keys` first, then whatever the user types.
    void startRun(std::vector<Key> keys);
    // After the program ended: paints its last screen, tells the page how it ended, and waits
    // until the page asks for a fresh run. Returns how the new run starts.
    NewRunRequest endRun(int exitCode);

private:
    // Takes everything waiting in the page's queue. Throws NewRunRequest.
    void takePageInput();
    // The keys of a chosen session file, or none when it cannot be followed (the page says why).
    std::optional<std::vector<Key>> readSession(const page::Input& input) const;
    void paintShownScreen();
    void waitOnPage();
    // Gives the page its turn once the program has worked busyStretch without one.
    void letPageRunWhenBusy();

    SessionReader readSession_;
    SessionFault sessionFault_;
    std::function<void()> graphShownObserver_;
    std::deque<Key> keys_;
    // The screen last presented, painted when the program waits.
    std::optional<TextScreen> shownText_;
    std::optional<GraphicsScreen> shownGraphics_;
    CursorState cursor_;
    bool painted_ = true;
    bool graphShown_ = false;
    std::vector<std::uint8_t> rgba_;
    // When the page last had a turn, and when a turn last painted.
    PageClock::time_point pageRanAt_ = PageClock::now();
    PageClock::time_point paintedAt_ = pageRanAt_;
};

} // namespace barnvent
