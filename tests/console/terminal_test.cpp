// The terminal's guards: every way out of the process puts the terminal's
// settings back.

#include "console/terminal.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "support/pty_terminal.h"

namespace varlok {
namespace {

using TerminalGuards = test::PtyTerminalTest;

TEST_F(TerminalGuards, ASignalRestoresTheTerminalAndStillEndsTheProcess) {
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    int status = InChild([&] {
      InstallTerminalGuards();
      new RawModeScope(slave_);  // never left: only the guard can restore
      ::kill(::getpid(), signalNumber);
      ::pause();
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signalNumber;
    EXPECT_EQ(WTERMSIG(status), signalNumber);
    ExpectOriginal();
    EXPECT_NE(WrittenToTerminal().find("\x1b[?25h"), std::string::npos) << "signal " << signalNumber;
  }
}

TEST_F(TerminalGuards, ExitRestoresTheTerminal) {
  int status = InChild([&] {
    InstallTerminalGuards();
    new RawModeScope(slave_);
    std::exit(3);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  ExpectOriginal();
}

// A process of its own session (setsid) is in an orphaned process group:
// none of its members has a parent in another group of the same session, so
// no shell could ever continue it, and the kernel drops a stop sent to it.
// The stop's handler has given the terminal its line mode for the stop and
// must set raw mode again itself.
TEST_F(TerminalGuards, AStopDroppedByTheKernelLeavesRawModeOn) {
  const int status = InChild([&] {
    if (::setsid() < 0) ::_exit(10);
    InstallTerminalGuards();
    RawModeScope raw(slave_);
    ::raise(SIGTSTP);  // handled before raise returns: no stop, no SIGCONT to come
    ::_exit(IsRaw() ? 0 : 1);
  });
  ASSERT_FALSE(WIFSTOPPED(status)) << "the stop was not dropped";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 10) << "no session of its own";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "raw mode not set again after the dropped stop";
}

// A job of a shell (a group of its own, its parent in another group of the
// session) stops on SIGTSTP with the terminal's original settings, for the
// shell, and gets raw mode again when it is continued.
TEST_F(TerminalGuards, AStopGivesTheTerminalBackUntilTheContinue) {
  const int status = InChild([&] {
    if (::setsid() < 0) ::_exit(10);
    const pid_t job = ::fork();
    if (job == 0) {
      ::setpgid(0, 0);
      InstallTerminalGuards();
      RawModeScope raw(slave_);
      ::raise(SIGTSTP);  // stopped here until continued
      ::_exit(IsRaw() ? 0 : 1);
    }
    ::setpgid(job, job);
    int jobStatus = 0;
    if (::waitpid(job, &jobStatus, WUNTRACED) != job || !WIFSTOPPED(jobStatus)) ::_exit(11);
    const bool rawWhileStopped = IsRaw();
    ::kill(job, SIGCONT);
    if (::waitpid(job, &jobStatus, 0) != job || !WIFEXITED(jobStatus)) ::_exit(13);
    ::_exit(rawWhileStopped ? 12 : WEXITSTATUS(jobStatus));
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 11) << "the job did not stop";
  EXPECT_NE(WEXITSTATUS(status), 12) << "raw mode stayed on while the job was stopped";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "raw mode not set again after the continue";
}

}  // namespace
}  // namespace varlok
