#pragma once

#include "terminal/terminal_answers.h"
#include "terminal/terminal_clock.h"

#include <chrono>
#include <string_view>

namespace barnvent {

// Asks the terminal on the file descriptors about itself (terminalQuestions) and reads its answers
// until the device attributes arrive or the time runs out. The questions are asked on the
// alternate screen, so that a terminal that shows them as text leaves nothing behind. Answers
// that come after the time ran out stay in the input, for the key reader to recognise and drop.
TerminalAnswers askTerminal(int inputFd, int outputFd, std::chrono::milliseconds limit, TerminalClock& clock);

// Writes all of the bytes, going on after interruptions; gives up when the terminal is gone.
void writeToTerminal(int fd, std::string_view bytes);

// The terminal window's size as the kernel knows it: characters, and pixels where it knows them
// (often 0). All 0 when the descriptor is no terminal.
struct WindowSize {
    int columns = 0;
    int rows = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
};
WindowSize windowSize(int fd);

} // namespace barnvent
