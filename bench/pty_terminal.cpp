#include "bench/pty_terminal.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <pty.h>
#include <stdexcept>
#include <unistd.h>

namespace barnvent {

namespace {

constexpr unsigned short columns = 80;
constexpr unsigned short rows = 25;
// The last of the start-up questions: the primary device attributes.
constexpr std::string_view attributesQuestion = "\x1b[c";

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

const char* terminalKindName(TerminalKind kind) {
    switch (kind) {
    case TerminalKind::silent:
        return "silent";
    case TerminalKind::characters:
        return "text fallback";
    case TerminalKind::sixel:
        return "Sixel";
    case TerminalKind::kitty:
        return "kitty";
    }
    return "";
}

std::string answersOf(TerminalKind kind) {
    const std::string cellSize =
        "\x1b[6;" + std::to_string(answeredCellHeight) + ";" + std::to_string(answeredCellWidth) + "t";
    switch (kind) {
    case TerminalKind::silent:
        return "";
    case TerminalKind::characters:
        return cellSize + "\x1b[?62;22c";
    case TerminalKind::sixel:
        return cellSize + "\x1b[?62;4;22c";
    case TerminalKind::kitty:
        return "\x1b_Gi=31;OK\x1b\\" + cellSize + "\x1b[?62;22c";
    }
    return "";
}

PtyTerminal::PtyTerminal(TerminalKind kind, bool keepBytes) : kind_(kind), keepBytes_(keepBytes) {
    winsize size{rows, columns, 0, 0};
    if (::openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("cannot open a pseudo-terminal");
    }
    lastByte_ = Clock::now().time_since_epoch().count();
    reader_ = std::thread([this] { read(); });
}

PtyTerminal::~PtyTerminal() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    closeSlave();
    ::close(master_);
}

void PtyTerminal::closeSlave() {
    if (slave_ >= 0) ::close(slave_);
    slave_ = -1;
}

void PtyTerminal::type(std::string_view bytes) const {
    writeAll(master_, bytes);
}

PtyTerminal::Clock::time_point PtyTerminal::lastByteTime() const {
    return Clock::time_point(Clock::duration(lastByte_.load()));
}

bool PtyTerminal::drained() const {
    // Poll, not FIONREAD: polling the master first moves on what the slave side wrote and the
    // kernel has not handed over yet, so a write just made counts as waiting.
    pollfd output{master_, POLLIN, 0};
    const int ready = ::poll(&output, 1, 0);
    return ready == 0 && !busy_.load();
}

void PtyTerminal::settle(std::chrono::milliseconds quiet) const {
    for (;;) {
        if (drained() && Clock::now() - lastByteTime() >= quiet) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void PtyTerminal::waitForEnd() {
    if (reader_.joinable()) reader_.join();
}

std::string PtyTerminal::takeBytes() {
    const std::lock_guard<std::mutex> lock(keptMutex_);
    std::string out;
    out.swap(kept_);
    return out;
}

void PtyTerminal::read() {
    bool answered = false;
    std::string tail; // the end of what came before, for a question split between two reads
    char buffer[1 << 16];
    while (!stop_) {
        pollfd input{master_, POLLIN, 0};
        const int ready = ::poll(&input, 1, 20);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        busy_ = true;
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) {
            busy_ = false;
            continue;
        }
        if (got <= 0) {
            // EIO: no process has the slave side open any more.
            busy_ = false;
            return;
        }
        const std::string_view data(buffer, static_cast<std::size_t>(got));
        if (keepBytes_) {
            const std::lock_guard<std::mutex> lock(keptMutex_);
            kept_ += data;
        }
        if (!answered) {
            tail += data;
            if (tail.find(attributesQuestion) != std::string::npos) {
                answered = true;
                writeAll(master_, answersOf(kind_));
            } else if (tail.size() > attributesQuestion.size()) {
                tail.erase(0, tail.size() - attributesQuestion.size());
            }
        }
        lastByte_ = Clock::now().time_since_epoch().count();
        bytes_ += static_cast<std::size_t>(got);
        busy_ = false;
    }
}

const char* termOf(TerminalKind kind) {
    return kind == TerminalKind::kitty ? "xterm-kitty" : "xterm-256color";
}

StdioOnPty::StdioOnPty(const PtyTerminal& terminal) {
    std::fflush(stdout);
    savedIn_ = ::dup(STDIN_FILENO);
    savedOut_ = ::dup(STDOUT_FILENO);
    ::dup2(terminal.slaveFd(), STDIN_FILENO);
    ::dup2(terminal.slaveFd(), STDOUT_FILENO);
    ::setenv("TERM", termOf(terminal.kind()), 1);
    if (terminal.kind() == TerminalKind::sixel) ::setenv("XTERM_VERSION", "XTerm(379)", 1);
    for (const char* name : {"TMUX", "STY", "TERM_PROGRAM", "COLORTERM", "MLTERM"}) ::unsetenv(name);
}

StdioOnPty::~StdioOnPty() {
    std::fflush(stdout);
    ::dup2(savedIn_, STDIN_FILENO);
    ::dup2(savedOut_, STDOUT_FILENO);
    ::close(savedIn_);
    ::close(savedOut_);
}

} // namespace barnvent
