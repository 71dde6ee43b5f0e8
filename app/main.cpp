// barnvent: the ventilation design aid on the terminal it is started in.

#include "app/driver.h"
#include "console/console.h"
#include "console/program_exit.h"
#include "pixels/graphics_screen.h"
#include "session/session.h"
#include "terminal/terminal_device.h"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr int exitUsage = 2;
constexpr int exitCannotRun = 1; // as when the graph cannot be shown

constexpr std::string_view helpText =
    "barnvent " BARNVENT_VERSION " - ventilation design aid for livestock barns\n"
    "\n"
    "Usage: barnvent [--help | --version]\n"
    "\n"
    "Describe the barn, the inside conditions to hold, the outdoor assumptions and the\n"
    "animals; barnvent draws the ventilation rates needed for temperature, moisture and\n"
    "carbon-dioxide control. It runs in a terminal of at least 80x25 characters.\n"
    "Menus take one letter, numbers end with Enter, Ctrl+C ends the program at once.\n"
    "\n"
    "Exit codes: 0 after a normal end, 1 when the graph cannot be shown or the terminal\n"
    "cannot be used, 2 for a wrong argument, 255 after Ctrl+C.\n";

// The whole run on the terminal; the device restores the terminal when it goes out of scope,
// whichever way the run ends.
int runOnTerminal() {
    barnvent::TerminalDevice device;
    barnvent::GraphicsScreen graphics;
    barnvent::Console console(device, graphics);
    barnvent::Session session(console, graphics);
    try {
        barnvent::runProgram(session);
    } catch (const barnvent::ProgramExit& exit) {
        return exit.code;
    }
    return barnvent::exitNormal;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        const std::string_view argument = argv[1];
        if (argc == 2 && argument == "--help") {
            std::fputs(helpText.data(), stdout);
            return barnvent::exitNormal;
        }
        if (argc == 2 && argument == "--version") {
            std::puts("barnvent " BARNVENT_VERSION);
            return barnvent::exitNormal;
        }
        std::fprintf(stderr, "barnvent: unexpected argument '%s'; usage: barnvent [--help | --version]\n",
                     argv[1]);
        return exitUsage;
    }
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        std::fputs("barnvent: standard input and output must be a terminal\n", stderr);
        return exitCannotRun;
    }
    try {
        return runOnTerminal();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "barnvent: %s\n", error.what());
        return exitCannotRun;
    }
}
