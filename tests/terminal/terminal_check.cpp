// A small program on the terminal device, for the tests that run it on a pseudo-terminal: a text
// screen in colours that tells how the device shows pictures, the check picture on the graphics
// screen, and the last key. Keys: g the graphics screen, h a line added to it, t the text screen, b the bell,
// q ends (exit 0), s dies of SIGSEGV, a of SIGABRT; Ctrl+C ends with 255. Where
// TERMINAL_CHECK_CLOCK_FD names a pipe, the device's clock goes by what the test writes there.

#include "console/console.h"
#include "console/program_exit.h"
#include "pixels/graphics_screen.h"
#include "terminal/terminal_device.h"
#include "tests/terminal/check_picture.h"
#include "tests/terminal/pipe_clock.h"

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>

namespace barnvent {
namespace {

const char* modeName(PictureMode mode) {
    switch (mode) {
    case PictureMode::kitty:
        return "kitty";
    case PictureMode::sixel:
        return "sixel";
    case PictureMode::braille:
        return "braille";
    case PictureMode::shades:
        return "shades";
    }
    return "?";
}

std::string describe(const Key& key) {
    if (key.kind == Key::Kind::character) return "[character:" + std::to_string(key.ch) + "]";
    return "[special:" + std::to_string(static_cast<int>(key.special)) + "]";
}

// The last key goes to one of two rows by turns, so that the terminal gets its text whole rather
// than only what differs from the key before.
void showText(Console& console, PictureMode mode, const std::string& lastKey, int keys) {
    console.setTextMode80x25();
    console.write(std::string("terminal check, pictures: ") + modeName(mode));
    console.gotoXY(1, 3);
    console.setTextColor(14);
    console.setBackground(1);
    console.write("\xC9\xCD\xCD\xBB brown:");
    console.setTextColor(6);
    console.write(" brown ");
    console.setTextColor(7);
    console.setBackground(0);
    console.gotoXY(1, 5 + keys % 2);
    console.write("last key " + lastKey);
    console.gotoXY(1, 7);
    console.write("ready> ");
}

int run(Console& console, PictureMode mode) {
    std::string lastKey = "none";
    int keys = 0;
    showText(console, mode, lastKey, keys);
    for (;;) {
        const Key key = console.readKeyEvent();
        lastKey = describe(key);
        ++keys;
        if (key.kind == Key::Kind::character) {
            switch (key.ch) {
            case 'q':
                return exitNormal;
            case 's':
                std::raise(SIGSEGV);
                break;
            case 'a':
                std::abort();
            case 'b':
                console.bell();
                break;
            case 'g':
                console.graphics().open();
                drawCheckPicture(console.graphics());
                continue;
            case 'h':
                // The graph changes while it is shown: one more line across it.
                console.graphics().line(0, 100, 639, 100, 1);
                continue;
            default:
                break;
            }
        }
        showText(console, mode, lastKey, keys);
    }
}

} // namespace
} // namespace barnvent

int main() {
    try {
        // A test may drive the device's clock through a pipe.
        std::optional<barnvent::PipeClock> drivenClock;
        if (const char* fd = std::getenv("TERMINAL_CHECK_CLOCK_FD"); fd != nullptr)
            drivenClock.emplace(std::atoi(fd));
        barnvent::TerminalDevice device(drivenClock ? static_cast<barnvent::TerminalClock&>(*drivenClock)
                                                    : barnvent::steadyTerminalClock());
        barnvent::GraphicsScreen graphics;
        barnvent::Console console(device, graphics);
        return barnvent::run(console, device.pictureMode());
    } catch (const barnvent::ProgramExit& exit) {
        return exit.code;
    }
}
