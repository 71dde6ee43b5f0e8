#pragma once

#include "console/device.h"
#include "console/key.h"
#include "terminal/terminal_clock.h"
#include "terminal/terminal_picture_mode.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace barnvent {

// The terminal could not be taken over (no terminal description for it, say).
struct TerminalUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The PC screen on the terminal the program runs in, and its keyboard (ncursesw on standard
// input and output). It takes the alternate screen in raw mode without echo for its lifetime and
// restores the terminal when it is destroyed, when a termination signal arrives (the next key
// read then ends the program with exit code 128 + the signal, 255 for SIGINT as for Ctrl+C) and
// when the program dies of a fatal signal. A terminal closed under the program ends it like
// SIGHUP. While the terminal is smaller than 80x25 it shows a notice instead of the screen, and
// every key but Break only rings the bell. Ctrl+Z stops the program with its whole process group,
// as the terminal itself would, once the terminal is given back; SIGTSTP stops it as well. The
// alternate screen is taken and left only where the terminal's description has one.
class TerminalDevice : public Device {
public:
    // The waits for the terminal's answers go by `clock`: the steady clock but in tests.
    explicit TerminalDevice(TerminalClock& clock = steadyTerminalClock());
    ~TerminalDevice() override;
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    void present(const TextScreen& screen, CursorState cursor) override;
    void present(const GraphicsScreen& screen, CursorState cursor) override;
    Key readKey() override;
    bool keyWaiting() override;
    void waitForKey() override;
    void bell() override;
    GraphicsSupport graphicsSupport() const override { return GraphicsSupport::available; }

    // How this terminal shows the graphics screen.
    PictureMode pictureMode() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace barnvent
