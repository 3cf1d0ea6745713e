// The terminal's guards: every way out of the process puts the terminal's
// settings back.

#include "console/terminal.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "support/child_run.h"
#include "support/pty_terminal.h"

namespace varlok {
namespace {

using TerminalGuards = test::PtyTerminalTest;

TEST_F(TerminalGuards, ASignalRestoresTheTerminalAndStillEndsTheProcess) {
  for (int signalNumber : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    const test::ChildRun run = InChild([&] {
      InstallTerminalGuards();
      new RawModeScope(slave_);  // never left: only the guard can restore
      ::kill(::getpid(), signalNumber);
      ::pause();
    });
    ASSERT_FALSE(run.exited || run.stopped) << "signal " << signalNumber;
    EXPECT_EQ(run.status, signalNumber);
    ExpectOriginal();
    EXPECT_NE(WrittenToTerminal().find("\x1b[?25h"), std::string::npos) << "signal " << signalNumber;
  }
}

TEST_F(TerminalGuards, ExitRestoresTheTerminal) {
  const test::ChildRun run = InChild([&] {
    InstallTerminalGuards();
    new RawModeScope(slave_);
    std::exit(3);
  });
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 3);
  ExpectOriginal();
}

// A process of its own session (setsid) is in an orphaned process group:
// none of its members has a parent in another group of the same session, so
// no shell could ever continue it, and the kernel drops a stop sent to it.
// The stop's handler has given the terminal its line mode for the stop and
// must set raw mode again itself.
TEST_F(TerminalGuards, AStopDroppedByTheKernelLeavesRawModeOn) {
  const test::ChildRun run = InChild([&] {
    if (::setsid() < 0) ::_exit(10);
    InstallTerminalGuards();
    RawModeScope raw(slave_);
    ::raise(SIGTSTP);  // handled before raise returns: no stop, no SIGCONT to come
    ::_exit(IsRaw() ? 0 : 1);
  });
  ASSERT_FALSE(run.stopped) << "the stop was not dropped";
  ASSERT_TRUE(run.exited);
  EXPECT_NE(run.status, 10) << "no session of its own";
  EXPECT_EQ(run.status, 0) << "raw mode not set again after the dropped stop";
}

// A job of a shell (a group of its own, its parent in another group of the
// session) stops on SIGTSTP with the terminal's original settings, for the
// shell, and gets raw mode again when it is continued.
TEST_F(TerminalGuards, AStopGivesTheTerminalBackUntilTheContinue) {
  const test::ChildRun run = InChild([&] {
    if (::setsid() < 0) ::_exit(10);
    int stops = 0;
    bool rawWhileStopped = false;
    // The job is continued after its stop.
    const test::ChildRun job = test::RunInChild(
        [&] {
          ::setpgid(0, 0);
          InstallTerminalGuards();
          RawModeScope raw(slave_);
          ::raise(SIGTSTP);  // stopped here until continued
          return IsRaw() ? 0 : 1;
        },
        {.whenStopped = [&](test::ChildProcess&) {
          ++stops;
          rawWhileStopped = IsRaw();
        }});
    if (stops != 1) ::_exit(11);
    if (!job.exited) ::_exit(13);
    ::_exit(rawWhileStopped ? 12 : job.status);
  });
  ASSERT_TRUE(run.exited);
  EXPECT_NE(run.status, 11) << "the job did not stop";
  EXPECT_NE(run.status, 12) << "raw mode stayed on while the job was stopped";
  EXPECT_NE(run.status, 13) << "the job did not end after the continue";
  EXPECT_EQ(run.status, 0) << "raw mode not set again after the continue";
}

}  // namespace
}  // namespace varlok
