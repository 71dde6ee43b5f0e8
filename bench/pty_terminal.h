#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace barnvent {

// What kind of terminal the pseudo-terminal plays when the program asks it about itself.
enum class TerminalKind {
    silent,     // answers nothing, as a terminal that does not know the questions
    characters, // answers the cell size and the device attributes, without any pictures
    sixel,      // also lists Sixel among its attributes; plays xterm (XTERM_VERSION set)
    kitty,      // also answers the kitty graphics query
};
const char* terminalKindName(TerminalKind kind);
// The TERM that kind of terminal sets: kitty its own description, the others xterm's.
const char* termOf(TerminalKind kind);

// The answers that kind of terminal gives to the questions barnvent asks at start-up.
std::string answersOf(TerminalKind kind);

// The pixel size of a cell that the answering terminals tell.
constexpr int answeredCellWidth = 8;
constexpr int answeredCellHeight = 16;

// A pseudo-terminal of 80x25 cells whose master side plays a terminal: a thread reads everything
// the program writes, counts it (and keeps it when asked), and answers the start-up questions
// once, as the kind of terminal given.
class PtyTerminal {
public:
    using Clock = std::chrono::steady_clock;

    explicit PtyTerminal(TerminalKind kind, bool keepBytes = false);
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    int slaveFd() const { return slave_; }
    TerminalKind kind() const { return kind_; }
    // Closes this process's copy of the slave side, once a child has its own: the reader then
    // ends when the child has gone.
    void closeSlave();

    // Keys for the program, as a terminal sends them.
    void type(std::string_view bytes) const;

    std::size_t bytesRead() const { return bytes_.load(); }
    Clock::time_point lastByteTime() const;
    // Nothing the program wrote is waiting to be read, and no read is being counted.
    bool drained() const;
    // Waits until everything written so far is counted: drained and no new byte for `quiet`.
    void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(5)) const;
    // Waits for the reader to end (the slave side closed everywhere).
    void waitForEnd();
    // The bytes kept since the last call.
    std::string takeBytes();

private:
    void read();

    TerminalKind kind_;
    bool keepBytes_;
    int master_ = -1;
    int slave_ = -1;
    std::atomic<std::size_t> bytes_{0};
    std::atomic<bool> busy_{false};
    std::atomic<bool> stop_{false};
    std::atomic<Clock::rep> lastByte_{0};
    mutable std::mutex keptMutex_;
    std::string kept_;
    std::thread reader_;
};

// Makes the slave side of the pseudo-terminal this process's standard input and output for the
// object's lifetime, with TERM set and nothing in the environment that would keep barnvent from
// asking the terminal.
class StdioOnPty {
public:
    explicit StdioOnPty(const PtyTerminal& terminal);
    ~StdioOnPty();
    StdioOnPty(const StdioOnPty&) = delete;
    StdioOnPty& operator=(const StdioOnPty&) = delete;

private:
    int savedIn_ = -1;
    int savedOut_ = -1;
};

} // namespace barnvent
