// Runs the real barnvent binary on a pseudo-terminal and prints as Markdown how soon keys act:
// Esc in a number being typed, from the Esc byte to the last byte of the cleared line, beside a
// digit; and Ctrl+C typed behind 100,000 pasted digits, from the Ctrl+C byte to the end of the
// program.
//
//   key_times BARNVENT_BINARY
#include "bench/bench_screens.h"
#include "bench/program_on_pty.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace barnvent {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;
constexpr auto firstScreenLimit = std::chrono::seconds(10);
constexpr int keyRuns = 15;
constexpr int pasteRuns = 5;
constexpr std::size_t pastedDigits = 100000;
// Quiet after the last byte of an answer: longer than the program leaves between the pieces of
// one screen's update.
constexpr auto answerQuiet = std::chrono::milliseconds(20);

struct Times {
    double median = 0;
    double slowest = 0;
    bool complete = true;
};

Times summary(std::vector<double> times, bool complete) {
    if (times.empty()) return {0, 0, false};
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back(), complete};
}

// The time from typing `bytes` to the last byte of what the program writes for them.
double answerTime(ProgramOnPty& program, const std::string& bytes, bool& complete) {
    PtyTerminal& terminal = program.terminal();
    const std::size_t before = terminal.bytesRead();
    const auto typedAt = PtyTerminal::Clock::now();
    terminal.type(bytes);
    const auto limit = typedAt + std::chrono::seconds(5);
    while (terminal.bytesRead() == before && PtyTerminal::Clock::now() < limit) terminal.settle();
    terminal.settle(std::chrono::duration_cast<std::chrono::milliseconds>(answerQuiet));
    complete &= terminal.bytesRead() > before;
    return Milliseconds(terminal.lastByteTime() - typedAt).count();
}

// Esc and a digit in the first building value: each digit typed, then Esc to clear it, again
// and again, each once the program waits for the next key.
void printEscape(const std::string& binary) {
    ProgramOnPty program(binary, TerminalKind::characters);
    bool complete = program.waitUntilWaiting(firstScreenLimit);
    for (const char key : keysToBuildingEntry()) complete &= program.type(std::string(1, key));
    std::vector<double> digit;
    std::vector<double> escape;
    for (int run = 0; run < keyRuns; ++run) {
        digit.push_back(answerTime(program, "1", complete));
        complete &= program.waitUntilWaiting(firstScreenLimit);
        escape.push_back(answerTime(program, "\x1b", complete));
        complete &= program.waitUntilWaiting(firstScreenLimit);
    }
    program.terminal().type("\x03");
    complete &= program.waitForEnd().status == 255;
    std::printf("### Esc in a number being typed: from the key's byte to the last byte of its answer "
                "(median of %d, slowest)\n\n",
                keyRuns);
    std::printf("| Key | median | slowest | goal |\n|---|---|---|---|\n");
    const Times digits = summary(digit, complete);
    const Times escapes = summary(escape, complete);
    std::printf("| a digit (echoed) | %.1f ms | %.1f ms | |\n", digits.median, digits.slowest);
    std::printf("| Esc (the line cleared) | %.1f ms | %.1f ms | within 120 ms |\n\n", escapes.median,
                escapes.slowest);
    if (!digits.complete || !escapes.complete) std::printf("**Warning:** a run did not go as planned.\n\n");
}

// 100,000 digits pasted into the first building value, then Ctrl+C as soon as the terminal has
// taken the paste.
void printBreakAfterPaste(const std::string& binary) {
    std::vector<double> times;
    bool complete = true;
    for (int run = 0; run < pasteRuns; ++run) {
        ProgramOnPty program(binary, TerminalKind::characters);
        complete &= program.waitUntilWaiting(firstScreenLimit);
        for (const char key : keysToBuildingEntry()) complete &= program.type(std::string(1, key));
        program.terminal().type(std::string(pastedDigits, '1'));
        const auto typedAt = PtyTerminal::Clock::now();
        program.terminal().type("\x03");
        complete &= program.waitForEnd(std::chrono::seconds(60)).status == 255;
        times.push_back(Milliseconds(PtyTerminal::Clock::now() - typedAt).count());
    }
    const Times breaks = summary(times, complete);
    std::printf("### Ctrl+C behind 100,000 pasted digits: from its byte to the end of the program (median of "
                "%d, slowest)\n\n",
                pasteRuns);
    std::printf("| median | slowest | goal |\n|---|---|---|\n");
    std::printf("| %.1f ms | %.1f ms | within 500 ms |\n\n", breaks.median, breaks.slowest);
    if (!breaks.complete) std::printf("**Warning:** a run did not go as planned.\n\n");
}

} // namespace
} // namespace barnvent

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: key_times BARNVENT_BINARY\n");
        return 2;
    }
    barnvent::printEscape(argv[1]);
    barnvent::printBreakAfterPaste(argv[1]);
    return 0;
}
