// barnvent: the ventilation design aid on the terminal it is started in.

#include "app/driver.h"
#include "app/program_options.h"
#include "console/console.h"
#include "console/device.h"
#include "console/program_exit.h"
#include "device/key_record.h"
#include "device/recording_device.h"
#include "pixels/graphics_screen.h"
#include "session/session.h"
#include "terminal/terminal_device.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

constexpr int exitUsage = 2;
constexpr int exitCannotRun = 1; // as when the graph cannot be shown

// The whole run on the terminal, its keys kept in `record` when there is one; the device
// restores the terminal when it goes out of scope, whichever way the run ends.
int runOnTerminal(barnvent::KeyRecordFile* record) {
    barnvent::TerminalDevice terminal;
    std::optional<barnvent::RecordingDevice> recording;
    if (record != nullptr) recording.emplace(terminal, *record);
    barnvent::Device& device = recording ? static_cast<barnvent::Device&>(*recording) : terminal;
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
    barnvent::ProgramOptions options;
    try {
        options = barnvent::parseProgramOptions(std::vector<std::string_view>(argv + 1, argv + argc));
    } catch (const barnvent::ProgramUsageError& error) {
        std::fprintf(stderr, "barnvent: %s; usage: barnvent [--record FILE | --help | --version]\n",
                     error.what());
        return exitUsage;
    }
    if (options.help) {
        std::fputs(barnvent::programHelp(BARNVENT_VERSION).c_str(), stdout);
        return barnvent::exitNormal;
    }
    if (options.version) {
        std::puts("barnvent " BARNVENT_VERSION);
        return barnvent::exitNormal;
    }
    if (::isatty(STDIN_FILENO) == 0 || ::isatty(STDOUT_FILENO) == 0) {
        std::fputs("barnvent: standard input and output must be a terminal\n", stderr);
        return exitCannotRun;
    }
    // The record is made before the terminal is taken, so that a file that cannot be made is
    // told on the shell's own screen.
    std::unique_ptr<barnvent::KeyRecordFile> record;
    if (options.recordPath) {
        try {
            record = std::make_unique<barnvent::KeyRecordFile>(*options.recordPath);
        } catch (const barnvent::KeyRecordError& error) {
            std::fprintf(stderr, "barnvent: %s\n", error.what());
            return exitUsage;
        }
    }
    int code = exitCannotRun;
    try {
        code = runOnTerminal(record.get());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "barnvent: %s\n", error.what());
    }
    if (record && !record->failure().empty()) {
        std::fprintf(stderr, "barnvent: the key record %s stops short: %s\n", record->shownName().c_str(),
                     record->failure().c_str());
    }
    return code;
}
