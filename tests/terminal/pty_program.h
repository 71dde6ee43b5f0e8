#pragma once

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace barnvent {

using namespace std::chrono_literals;

inline constexpr std::string_view attributesQuestion = "\x1b[c";

struct TerminalKind {
    std::string term = "xterm-256color";
    std::vector<std::pair<std::string, std::string>> extraEnvironment;
    unsigned short pixelWidth = 0; // what the kernel tells of the window's pixels
    unsigned short pixelHeight = 0;
    unsigned short rows = 25;
    bool jobControl = false; // run as a job of a shell that does job control: it can be stopped
    unsigned short columns = 80;
    std::string locale = "C.UTF-8"; // LC_ALL
    bool drivenClock = false;       // the program's clock goes by advanceClock (the check program only)
};

// A program on the slave side of a pseudo-terminal, with the test on the master side as its
// terminal.
class PtyProgram {
public:
    PtyProgram(const TerminalKind& kind, const char* binary, const std::vector<std::string>& arguments = {}) {
        winsize size{};
        size.ws_col = kind.columns;
        size.ws_row = kind.rows;
        size.ws_xpixel = kind.pixelWidth;
        size.ws_ypixel = kind.pixelHeight;
        int pidPipe[2] = {-1, -1};
        if (kind.jobControl && ::pipe(pidPipe) != 0) return;
        int clockPipe[2] = {-1, -1};
        if (kind.drivenClock && ::pipe(clockPipe) != 0) return;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (kind.drivenClock && pid_ == 0) {
            ::close(clockPipe[1]);
            ::setenv("TERMINAL_CHECK_CLOCK_FD", std::to_string(clockPipe[0]).c_str(), 1);
        } else if (kind.drivenClock) {
            ::close(clockPipe[0]);
            clock_ = clockPipe[1];
        }
        if (pid_ == 0 && kind.jobControl) {
            ::close(pidPipe[0]);
            runAsJob(pidPipe[1]);
        }
        if (pid_ == 0) {
            // The signals that dump core leave no files behind.
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            for (const char* name :
                 {"TMUX", "STY", "TERM_PROGRAM", "COLORTERM", "LINES", "COLUMNS", "XTERM_VERSION", "MLTERM"})
                ::unsetenv(name);
            ::setenv("TERM", kind.term.c_str(), 1);
            ::setenv("LC_ALL", kind.locale.c_str(), 1);
            for (const auto& [name, value] : kind.extraEnvironment) ::setenv(name.c_str(), value.c_str(), 1);
            std::vector<char*> argv{
                const_cast<char*>(binary)}; // NOLINT(cppcoreguidelines-pro-type-const-cast)
            for (const std::string& argument : arguments)
                argv.push_back(
                    const_cast<char*>(argument.c_str())); // NOLINT(cppcoreguidelines-pro-type-const-cast)
            argv.push_back(nullptr);
            ::execv(binary, argv.data());
            ::_exit(127);
        }
        programPid_ = pid_;
        if (kind.jobControl) {
            ::close(pidPipe[1]);
            if (::read(pidPipe[0], &programPid_, sizeof programPid_) != sizeof programPid_) programPid_ = -1;
            ::close(pidPipe[0]);
        }
    }
    ~PtyProgram() {
        if (programPid_ > 0 && programPid_ != pid_ && !exited_) ::kill(programPid_, SIGKILL);
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
        if (clock_ >= 0) ::close(clock_);
    }
    PtyProgram(const PtyProgram&) = delete;
    PtyProgram& operator=(const PtyProgram&) = delete;

    bool started() const { return pid_ > 0 && master_ >= 0 && programPid_ > 0; }
    pid_t pid() const { return programPid_; }

    // The program's state as the kernel tells it: R running, S waiting, T stopped, ...
    char state() const {
        std::ifstream stat("/proc/" + std::to_string(programPid_) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t name = line.rfind(')');
        return name != std::string::npos && name + 2 < line.size() ? line[name + 2] : '?';
    }
    // Whether the program is stopped.
    bool stopped() const { return state() == 'T'; }
    // Reads what the program writes until it is stopped (or goes on, with `stopped` false).
    bool waitUntilStopped(bool wanted = true) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (stopped() != wanted) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            readUntil(
                output_.size(), [](std::string_view) { return false; }, 20ms);
        }
        return true;
    }
    int master() const { return master_; }

    // Waits until the program has read all that was sent to it and waits for more, reading what
    // it writes meanwhile.
    void settle() {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        int quiet = 0;
        while (quiet < 2 && std::chrono::steady_clock::now() < deadline) {
            const std::size_t before = output_.size();
            readUntil(
                before, [](std::string_view) { return false; }, 5ms);
            // With a driven clock, also not inside ncurses' own wait for the rest of a key's
            // sequence, which goes by the real time.
            const bool idle = unreadInput() == 0 && state() == 'S' && output_.size() == before &&
                              (clock_ < 0 || waitsOnItsClock());
            quiet = idle ? quiet + 1 : 0;
        }
    }
    // Waits until the program has read all that was sent to it, busy or not, reading what it
    // writes meanwhile. False if the time ran out first.
    bool waitUntilInputRead(std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (unreadInput() != 0) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            readUntil(
                output_.size(), [](std::string_view) { return false; }, 1ms);
        }
        return true;
    }
    // How many bytes sent to the program wait unread in the terminal, -1 when it cannot be told.
    int unreadInput() const {
        const int fd = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
        int unread = -1;
        if (fd >= 0) {
            ::ioctl(fd, FIONREAD, &unread);
            ::close(fd);
        }
        return unread;
    }
    // Whether the program waits in the driven clock's poll, which watches the clock beside the
    // terminal, rather than in ncurses' own, which watches the terminal alone. True where the
    // kernel does not tell.
    bool waitsOnItsClock() const {
        constexpr long pollCall = 7;    // poll(2) on x86-64
        constexpr long ppollCall = 271; // ppoll(2) on x86-64
        std::ifstream call("/proc/" + std::to_string(programPid_) + "/syscall");
        long number = -1;
        std::string first;
        std::string count;
        if (!(call >> number >> first >> count)) return true;
        return (number == pollCall || number == ppollCall) && std::stol(count, nullptr, 16) > 1;
    }
    // Moves the program's clock on (drivenClock only), once it has taken what was sent before.
    void advanceClock(std::chrono::milliseconds by) {
        settle();
        const auto passed = static_cast<std::int32_t>(by.count());
        ASSERT_EQ(::write(clock_, &passed, sizeof passed), static_cast<ssize_t>(sizeof passed));
        settle();
    }
    const std::string& output() const { return output_; }

    // Reads what the program writes until `done` holds for the output from `from` on, or the
    // time runs out.
    bool readUntil(std::size_t from, const std::function<bool(std::string_view)>& done,
                   std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            if (done(std::string_view(output_).substr(std::min(from, output_.size())))) return true;
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t got = ::read(master_, buffer, sizeof buffer);
            if (got <= 0) {
                if (got < 0 && errno == EINTR) continue;
                return done(std::string_view(output_).substr(std::min(from, output_.size())));
            }
            output_.append(buffer, static_cast<std::size_t>(got));
        }
    }
    bool readUntilText(std::size_t from, std::string_view text, std::chrono::milliseconds limit = 10s) {
        return readUntil(
            from, [text](std::string_view out) { return out.find(text) != std::string_view::npos; }, limit);
    }

    void send(std::string_view bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // Sends more bytes than the terminal's input holds, reading what the program writes
    // meanwhile, so that neither side waits for the other. False if the time ran out first.
    bool sendReading(std::string_view bytes, std::chrono::milliseconds limit = 60s) {
        const int flags = ::fcntl(master_, F_GETFL);
        ::fcntl(master_, F_SETFL, flags | O_NONBLOCK);
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!bytes.empty() && std::chrono::steady_clock::now() < deadline) {
            pollfd fd{master_, POLLIN | POLLOUT, 0};
            if (::poll(&fd, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t got = (fd.revents & POLLIN) != 0 ? ::read(master_, buffer, sizeof buffer) : 0;
            if (got > 0) output_.append(buffer, static_cast<std::size_t>(got));
            if ((fd.revents & (POLLHUP | POLLERR)) != 0) break; // the program is gone
            if ((fd.revents & POLLOUT) == 0) continue;
            const ssize_t written = ::write(master_, bytes.data(), std::min<std::size_t>(bytes.size(), 1024));
            if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        ::fcntl(master_, F_SETFL, flags);
        return bytes.empty();
    }

    // Waits for the program to end: its exit code, or 128 + the signal that ended it, or -1.
    int waitForEnd(std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            readUntil(
                output_.size(), [](std::string_view) { return false; }, 20ms);
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                readUntil(
                    output_.size(), [](std::string_view) { return false; }, 50ms);
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
            }
        }
        return -1;
    }

private:
    // In the child of forkpty: a shell with job control in small, which runs the program as the
    // job in the terminal's foreground, tells its process id through the pipe, and ends with the
    // job's status (128 + the signal when a signal ended it).
    static void runAsJob(int pidPipe) {
        const pid_t job = ::fork();
        if (job == 0) {
            ::setpgid(0, 0);
            ::signal(SIGTTOU, SIG_IGN);
            ::tcsetpgrp(STDIN_FILENO, ::getpid());
            ::signal(SIGTTOU, SIG_DFL);
            ::close(pidPipe);
            return;
        }
        ::setpgid(job, job);
        [[maybe_unused]] const ssize_t told = ::write(pidPipe, &job, sizeof job);
        int status = 0;
        while (::waitpid(job, &status, 0) < 0 && errno == EINTR) {
        }
        ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    }

    pid_t programPid_ = -1;
    pid_t pid_ = -1;
    int master_ = -1;
    int clock_ = -1; // the writing end of the program's clock
    bool exited_ = false;
    std::string output_;
};

// Starts the program and answers its questions with `answers` (nothing at all when empty).
// Returns where the output after the answers starts.
inline std::size_t startAndAnswer(PtyProgram& program, std::string_view answers) {
    EXPECT_TRUE(program.started());
    EXPECT_TRUE(program.readUntilText(0, attributesQuestion)) << "the terminal was not asked";
    const std::size_t after = program.output().size();
    if (!answers.empty()) program.send(answers);
    return after;
}

inline termios modesOf(const PtyProgram& program) {
    termios modes{};
    ::tcgetattr(program.master(), &modes);
    return modes;
}

inline bool cookedWithEcho(const termios& modes) {
    return (modes.c_lflag & ICANON) != 0 && (modes.c_lflag & ECHO) != 0;
}

} // namespace barnvent
