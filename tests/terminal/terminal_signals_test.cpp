// The signal handling of the terminal device on its own. Signal dispositions belong to the whole
// process, so each case runs in a child of its own.

#include "terminal/terminal_signals.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace barnvent {
namespace {

// The exit status of `body` run in a child process, or 128 + the signal that ended it.
int statusInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(TerminationSignals, OneAtTheVeryStartIsNotedForTheGuardToAnswer) {
    const struct {
        int signal;
        int exitCode;
    } cases[] = {{SIGINT, 255}, {SIGTERM, 128 + SIGTERM}, {SIGHUP, 128 + SIGHUP}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        EXPECT_EQ(statusInChild([&c] {
                      ::signal(c.signal, SIG_DFL);
                      noteTerminationSignals();
                      ::raise(c.signal); // before the terminal is taken
                      if (terminationSignalNoted() != c.signal) return 1;
                      const TerminalSignals guard(-1);
                      return guard.terminationSignal() == c.signal ? exitCodeOfTermination(c.signal) : 2;
                  }),
                  c.exitCode);
    }
}

TEST(TerminationSignals, WithoutTheNoteTheSignalEndsTheProgramByItsDefault) {
    // What the note is for: SIGINT before any handler ends the process as 130.
    EXPECT_EQ(statusInChild([] {
                  ::signal(SIGINT, SIG_DFL);
                  ::raise(SIGINT);
                  return 0;
              }),
              128 + SIGINT);
}

TEST(TerminationSignals, ASignalIgnoredAtTheStartStaysIgnoredButSigterm) {
    EXPECT_EQ(statusInChild([] {
                  ::signal(SIGINT, SIG_IGN);
                  ::signal(SIGTERM, SIG_IGN);
                  noteTerminationSignals();
                  ::raise(SIGINT);
                  if (terminationSignalNoted() != 0) return 1;
                  ::raise(SIGTERM);
                  return terminationSignalNoted() == SIGTERM ? 0 : 2;
              }),
              0);
}

} // namespace
} // namespace barnvent
