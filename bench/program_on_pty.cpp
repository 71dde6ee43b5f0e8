#include "bench/program_on_pty.h"

#include "device/key_script.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utmp.h>
#include <vector>

namespace barnvent {

namespace {

constexpr long pollCall = 7;    // poll(2) on x86-64
constexpr long ppollCall = 271; // ppoll(2) on x86-64

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

std::string terminalBytesOfKeys(std::string_view script) {
    std::string bytes;
    for (const Key& key : parseKeyScript(script)) {
        if (key.kind == Key::Kind::character) {
            bytes += static_cast<char>(key.ch);
        } else if (key.kind == Key::Kind::breakKey) {
            bytes += '\x03';
        } else if (key.special == SpecialKey::enter) {
            bytes += '\r';
        } else if (key.special == SpecialKey::backspace) {
            bytes += '\x7f';
        } else if (key.special == SpecialKey::escape) {
            bytes += '\x1b';
        } else {
            throw std::invalid_argument("no terminal bytes for a key in the script");
        }
    }
    return bytes;
}

ProgramOnPty::ProgramOnPty(const std::string& binary, TerminalKind kind, bool keepBytes)
    : terminal_(kind, keepBytes) {
    // Everything the child needs is made before the fork: after it, the child only calls what is
    // safe in a copy of a process with threads.
    std::vector<std::string> environment{std::string("TERM=") + termOf(kind), "LANG=C.UTF-8",
                                         "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};
    if (const char* home = std::getenv("HOME")) environment.push_back(std::string("HOME=") + home);
    if (kind == TerminalKind::sixel) environment.emplace_back("XTERM_VERSION=XTerm(379)");
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = binary;
    char* argv[] = {program.data(), nullptr};
    const int slave = terminal_.slaveFd();

    started_ = Clock::now();
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("cannot start " + binary);
    if (pid_ == 0) {
        if (::login_tty(slave) != 0) ::_exit(126);
        ::execve(program.c_str(), argv, envp.data());
        ::_exit(127);
    }
    terminal_.closeSlave();
}

ProgramOnPty::~ProgramOnPty() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
}

long ProgramOnPty::sleeps() const {
    std::istringstream status(readFile("/proc/" + std::to_string(pid_) + "/status"));
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::stol(line.substr(24));
    }
    return -1;
}

bool ProgramOnPty::waitingForKey() const {
    // The device waits for a key in poll on two descriptors (the terminal and its signal pipe)
    // without a time limit; the start-up questions wait on one, with a limit.
    std::istringstream call(readFile("/proc/" + std::to_string(pid_) + "/syscall"));
    long number = -1;
    std::string first;
    std::string count;
    if (!(call >> number >> first >> count)) return false;
    if (number != pollCall && number != ppollCall) return false;
    return std::stol(count, nullptr, 16) == 2;
}

bool ProgramOnPty::waitUntilWaiting(std::chrono::milliseconds limit, long sleepsBefore) {
    const auto deadline = Clock::now() + limit;
    constexpr auto quiet = std::chrono::milliseconds(2);
    while (Clock::now() < deadline) {
        if ((sleepsBefore < 0 || sleeps() > sleepsBefore) && waitingForKey() && terminal_.drained() &&
            Clock::now() - terminal_.lastByteTime() >= quiet) {
            // Still waiting after the quiet time: nothing was under way.
            if (waitingForKey() && terminal_.drained()) return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

bool ProgramOnPty::type(const std::string& bytes, std::chrono::milliseconds limit) {
    const long before = sleeps();
    terminal_.type(bytes);
    return waitUntilWaiting(limit, before);
}

ProgramEnd ProgramOnPty::waitForEnd(std::chrono::milliseconds limit) {
    ProgramEnd end;
    const auto deadline = Clock::now() + limit;
    int status = 0;
    rusage usage{};
    for (;;) {
        const pid_t done = ::wait4(pid_, &status, WNOHANG, &usage);
        if (done == pid_) break;
        if (Clock::now() >= deadline) {
            ::kill(pid_, SIGKILL);
            ::wait4(pid_, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    pid_ = -1;
    terminal_.waitForEnd();
    end.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    end.peakResidentKiB = usage.ru_maxrss;
    const auto seconds = [](timeval time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    end.processorSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return end;
}

} // namespace barnvent
