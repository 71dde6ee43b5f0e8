// Runs the real barnvent binary on a pseudo-terminal that plays a terminal with and without
// pictures, types a recorded key script, and prints as Markdown: the bytes it writes for each
// step against the least that step needs, its peak resident size, the processor time of its
// redraws, and its start-up time.
//
//   output_size BARNVENT_BINARY [--only sizes|memory|redraws|startup] [--dump DIR]
//
// --only prints one of the tables; --dump writes the bytes of each step to
// DIR/<terminal>-<step>.out for a closer look.
#include "bench/bench_screens.h"
#include "bench/least_output.h"
#include "bench/program_on_pty.h"
#include "device/key_script.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace barnvent {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
constexpr auto firstScreenLimit = std::chrono::seconds(10);
constexpr int startUpRuns = 5;
constexpr int redraws = 1000;
constexpr int timedRedraws = 300;
constexpr int redrawRuns = 3;

// One step of the recorded session: its keys (none for the start) and what it shows.
struct Step {
    std::string keys;
    std::string label; // empty: counted in the whole run only
};

std::vector<Step> recordedSession() {
    const std::string toGraph = keysToGraph(Herd::dairy);
    const std::string toEntry = keysToBuildingEntry();
    // The screens that the keys up to the first building value lead to, one key each.
    static const std::vector<std::string> introScreens{"explanation screen",
                                                       "assumptions screen (double frame)", "ready screen",
                                                       "entry screen (building), first paint"};
    if (toEntry.size() != introScreens.size()) throw std::logic_error("the keys to the entry screen changed");
    std::vector<Step> steps{{"", "start: terminal questions, title screen"}};
    for (std::size_t i = 0; i < toEntry.size(); ++i) steps.push_back({toEntry.substr(i, 1), introScreens[i]});
    // The first digit of the first building value, the rest up to the last key before the graph,
    // and that key.
    const std::string entries = toGraph.substr(toEntry.size() + 1, toGraph.size() - toEntry.size() - 2);
    steps.push_back({toGraph.substr(toEntry.size(), 1), "one typed digit"});
    steps.push_back({entries, ""});
    steps.push_back({toGraph.substr(toGraph.size() - 1), "graph, first paint"});
    steps.push_back({"x", "ignored key at the graph question (nothing changes)"});
    steps.push_back({"y", "change menu, first paint"});
    steps.push_back({"n", "graph redrawn unchanged (menu item n)"});
    steps.push_back({"n", "end: clean screen, terminal restored"});
    return steps;
}

PictureMode modeOf(TerminalKind kind) {
    switch (kind) {
    case TerminalKind::sixel:
        return PictureMode::sixel;
    case TerminalKind::kitty:
        return PictureMode::kitty;
    default:
        return PictureMode::braille;
    }
}

struct StepFigures {
    std::size_t sent = 0;
    std::size_t least = 0;
    std::size_t cells = 0;  // cells changed
    double responseMs = -1; // from the step's last key to the last byte of the answer
};

struct SessionFigures {
    std::vector<StepFigures> steps;
    std::size_t total = 0;
    ProgramEnd end;
    bool complete = true;
};

// The keys of a script one by one, as scripts of a single key each.
std::vector<std::string> singleKeys(const std::string& script) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < script.size(); ++i) {
        if (script[i] == '{') {
            const std::size_t end = script.find('}', i);
            keys.push_back(script.substr(i, end - i + 1));
            i = end;
        } else {
            keys.push_back(script.substr(i, 1));
        }
    }
    return keys;
}

SessionFigures runSession(const std::string& binary, TerminalKind kind, const std::string& dumpDir) {
    const std::vector<Step> steps = recordedSession();
    std::string script;
    for (const Step& step : steps) script += step.keys;
    const std::vector<PresentedFrame> screens = screensAfterEachKey(script);
    const PictureMode mode = modeOf(kind);

    SessionFigures figures;
    ProgramOnPty program(binary, kind, !dumpDir.empty());
    PtyTerminal& terminal = program.terminal();
    std::size_t keyIndex = 0;
    std::optional<Bitmap> lastGraph; // the picture a kitty terminal keeps
    for (std::size_t s = 0; s < steps.size(); ++s) {
        const std::size_t before = terminal.bytesRead();
        StepFigures step;
        const bool last = s + 1 == steps.size();
        if (s == 0) {
            figures.complete &= program.waitUntilWaiting(firstScreenLimit);
            step.least = leastStartOutput() + leastFirstOutput(screens[0], mode).total();
            step.cells = changedCells(PresentedFrame{TextScreen{}, CursorState{}, false}, screens[0]);
        }
        for (const std::string& key : singleKeys(steps[s].keys)) {
            const std::string bytes = terminalBytesOfKeys(key);
            const std::size_t beforeKey = terminal.bytesRead();
            const auto typedAt = PtyTerminal::Clock::now();
            if (last) {
                terminal.type(bytes);
            } else {
                figures.complete &= program.type(bytes);
            }
            if (screens[keyIndex].isGraphics()) lastGraph = screens[keyIndex].graphics().bitmap();
            step.least +=
                leastOutput(screens[keyIndex], screens[keyIndex + 1], mode, lastGraph ? &*lastGraph : nullptr)
                    .total();
            step.cells += changedCells(screens[keyIndex], screens[keyIndex + 1]);
            ++keyIndex;
            step.responseMs = terminal.bytesRead() > beforeKey
                                  ? Milliseconds(terminal.lastByteTime() - typedAt).count()
                                  : -1;
        }
        if (last) {
            figures.end = program.waitForEnd();
            step.least += leastRestoreOutput();
        }
        step.sent = terminal.bytesRead() - before;
        figures.steps.push_back(step);
        if (!dumpDir.empty()) {
            std::ofstream(dumpDir + "/" + terminalKindName(kind) + "-" + std::to_string(s + 1) + ".out",
                          std::ios::binary)
                << terminal.takeBytes();
        }
    }
    figures.total = terminal.bytesRead();
    return figures;
}

std::string ratio(std::size_t sent, std::size_t least) {
    if (least == 0) return sent == 0 ? "0 / 0" : std::to_string(sent) + " / 0 (waste)";
    char text[64];
    std::snprintf(text, sizeof text, "%zu / %zu (%.2f×)", sent, least,
                  static_cast<double>(sent) / static_cast<double>(least));
    return text;
}

void printOutputSizes(const std::string& binary, const std::string& dumpDir) {
    const TerminalKind kinds[] = {TerminalKind::characters, TerminalKind::sixel, TerminalKind::kitty};
    std::vector<SessionFigures> sessions;
    for (TerminalKind kind : kinds) sessions.push_back(runSession(binary, kind, dumpDir));
    const std::vector<Step> steps = recordedSession();

    std::printf("### Bytes written to the terminal: sent / least (ratio)\n\n");
    std::printf(
        "| Step (default dairy run) | cells changed | text fallback (braille) | Sixel | kitty graphics |\n");
    std::printf("|---|---|---|---|---|\n");
    for (std::size_t s = 0; s < steps.size(); ++s) {
        if (steps[s].label.empty()) continue;
        std::printf("| %s | %zu |", steps[s].label.c_str(), sessions.front().steps[s].cells);
        for (const SessionFigures& session : sessions) {
            std::printf(" %s |", ratio(session.steps[s].sent, session.steps[s].least).c_str());
        }
        std::printf("\n");
    }
    std::size_t cells = 0;
    for (const StepFigures& step : sessions.front().steps) cells += step.cells;
    std::printf("| whole run, start to end | %zu |", cells);
    for (const SessionFigures& session : sessions) {
        std::size_t least = 0;
        for (const StepFigures& step : session.steps) least += step.least;
        std::printf(" %s |", ratio(session.total, least).c_str());
    }
    std::printf("\n\n");
    std::printf("### Response: from the key to the last byte of the answer on the pseudo-terminal\n\n");
    std::printf("| Step | text fallback (braille) | Sixel | kitty graphics |\n|---|---|---|---|\n");
    for (std::size_t s = 1; s + 1 < steps.size(); ++s) {
        if (steps[s].label.empty()) continue;
        std::printf("| %s |", steps[s].label.c_str());
        for (const SessionFigures& session : sessions) {
            const double ms = session.steps[s].responseMs;
            if (ms < 0) {
                std::printf(" nothing sent |");
            } else {
                std::printf(" %.2f ms |", ms);
            }
        }
        std::printf("\n");
    }
    std::printf("\n");
    for (std::size_t k = 0; k < sessions.size(); ++k) {
        if (!sessions[k].complete || sessions[k].end.status != 0) {
            std::printf(
                "**Warning:** the run on the %s terminal did not go as recorded (exit status %d).\n\n",
                terminalKindName(kinds[k]), sessions[k].end.status);
        }
    }
}

struct MemoryFigures {
    ProgramEnd end;
    std::size_t bytes = 0;
    bool complete = true;
};

MemoryFigures runForMemory(const std::string& binary, TerminalKind kind, int cycles) {
    MemoryFigures figures;
    ProgramOnPty program(binary, kind);
    figures.complete &= program.waitUntilWaiting(firstScreenLimit);
    for (const std::string& key : singleKeys(keysToGraph(Herd::dairy))) {
        figures.complete &= program.type(terminalBytesOfKeys(key));
    }
    for (int i = 0; i < cycles; ++i) {
        figures.complete &= program.type("y");
        figures.complete &= program.type("n");
    }
    program.terminal().type("n");
    figures.end = program.waitForEnd();
    figures.bytes = program.terminal().bytesRead();
    return figures;
}

void printMemory(const std::string& binary) {
    const TerminalKind kinds[] = {TerminalKind::characters, TerminalKind::sixel, TerminalKind::kitty};
    std::vector<MemoryFigures> once;
    std::vector<MemoryFigures> often;
    for (TerminalKind kind : kinds) {
        once.push_back(runForMemory(binary, kind, 0));
        often.push_back(runForMemory(binary, kind, redraws));
    }
    const auto cell = [](const MemoryFigures& figures) {
        char text[64];
        const bool ok = figures.complete && figures.end.status == 0;
        std::snprintf(text, sizeof text, "%.1f MiB%s",
                      static_cast<double>(figures.end.peakResidentKiB) / 1024.0,
                      ok ? "" : " (run did not complete)");
        return std::string(text);
    };
    std::printf("### Peak resident size (ru_maxrss of the barnvent process on the pseudo-terminal)\n\n");
    std::printf("| Run | text fallback (braille) | Sixel | kitty graphics |\n|---|---|---|---|\n");
    std::printf("| default dairy run to its graph, then quit |");
    for (const MemoryFigures& figures : once) std::printf(" %s |", cell(figures).c_str());
    std::printf("\n| the same with %d redraws (y, n at the graph) before quitting |", redraws);
    for (const MemoryFigures& figures : often) std::printf(" %s |", cell(figures).c_str());
    std::printf("\n| bytes written per redraw (change menu and graph) over those %d |", redraws);
    for (std::size_t k = 0; k < once.size(); ++k) {
        std::printf(" %zu |", (often[k].bytes - once[k].bytes) / static_cast<std::size_t>(redraws));
    }
    std::printf("\n\n");
}

// The processor time of redraws: the run with them less the same run without, the median of a
// few runs, for each kind of terminal and against the text fallback's.
void printRedrawCost(const std::string& binary) {
    const TerminalKind kinds[] = {TerminalKind::characters, TerminalKind::sixel, TerminalKind::kitty};
    std::vector<double> costs;
    bool complete = true;
    for (TerminalKind kind : kinds) {
        std::vector<double> times;
        for (int run = 0; run < redrawRuns; ++run) {
            const MemoryFigures once = runForMemory(binary, kind, 0);
            const MemoryFigures often = runForMemory(binary, kind, timedRedraws);
            complete &= once.complete && often.complete && once.end.status == 0 && often.end.status == 0;
            times.push_back(often.end.processorSeconds - once.end.processorSeconds);
        }
        std::sort(times.begin(), times.end());
        costs.push_back(times[times.size() / 2]);
    }
    std::printf(
        "### Redraw cost: processor time of barnvent for %d redraws (y, n at the graph), median of %d\n\n",
        timedRedraws, redrawRuns);
    std::printf("| | text fallback (braille) | Sixel | kitty graphics |\n|---|---|---|---|\n");
    std::printf("| processor time |");
    for (double cost : costs) std::printf(" %.0f ms |", cost * 1000);
    std::printf("\n| per redraw |");
    for (double cost : costs) std::printf(" %.2f ms |", cost * 1000 / timedRedraws);
    std::printf("\n| against the text fallback |");
    for (double cost : costs) std::printf(" %.2f× |", costs.front() > 0 ? cost / costs.front() : 0.0);
    std::printf("\n\n");
    if (!complete) std::printf("**Warning:** a run did not go as recorded.\n\n");
}

void printStartUp(const std::string& binary) {
    std::printf("### Start-up: from fork to the last byte of the title screen (median of %d, slowest)\n\n",
                startUpRuns);
    std::printf("| Terminal | median | slowest |\n|---|---|---|\n");
    for (TerminalKind kind :
         {TerminalKind::characters, TerminalKind::sixel, TerminalKind::kitty, TerminalKind::silent}) {
        std::vector<double> times;
        for (int run = 0; run < startUpRuns; ++run) {
            ProgramOnPty program(binary, kind);
            if (!program.waitUntilWaiting(firstScreenLimit)) continue;
            times.push_back(Milliseconds(program.terminal().lastByteTime() - program.started()).count());
            program.terminal().type("\x03");
            program.waitForEnd();
        }
        std::sort(times.begin(), times.end());
        const char* name = kind == TerminalKind::silent
                               ? "answers nothing (the detection waits for its bound)"
                               : terminalKindName(kind);
        if (times.empty()) {
            std::printf("| %s | no first screen | |\n", name);
            continue;
        }
        std::printf("| %s%s | %.1f ms | %.1f ms |\n", kind == TerminalKind::silent ? "" : "answers as ", name,
                    times[times.size() / 2], times.back());
    }
    std::printf("\n");
}

} // namespace
} // namespace barnvent

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: output_size BARNVENT_BINARY [--only sizes|memory|redraws|startup] [--dump DIR]\n");
        return 2;
    }
    const std::string binary = argv[1];
    std::string dumpDir;
    std::string only;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--dump") {
            dumpDir = argv[i + 1];
        } else if (option == "--only") {
            only = argv[i + 1];
        } else {
            std::fprintf(stderr, "output_size: unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (only.empty() || only == "sizes") barnvent::printOutputSizes(binary, dumpDir);
    if (only.empty() || only == "memory") barnvent::printMemory(binary);
    if (only.empty() || only == "redraws") barnvent::printRedrawCost(binary);
    if (only.empty() || only == "startup") barnvent::printStartUp(binary);
    return 0;
}
