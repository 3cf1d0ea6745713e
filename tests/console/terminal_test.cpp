#include "console/terminal.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

#include "support/child_run.h"

namespace varlok {
namespace {

bool IsRaw(int fd) {
  termios settings{};
  return ::tcgetattr(fd, &settings) == 0 && (settings.c_lflag & ICANON) == 0;
}

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(::tcgetattr(slave_, &original_), 0);
  }
  void TearDown() override {
    ::close(master_);
    ::close(slave_);
  }

  termios Now() const {
    termios settings{};
    EXPECT_EQ(::tcgetattr(slave_, &settings), 0);
    return settings;
  }

  void ExpectOriginal() const {
    termios now = Now();
    EXPECT_EQ(now.c_lflag, original_.c_lflag);
    EXPECT_EQ(now.c_iflag, original_.c_iflag);
    EXPECT_EQ(now.c_cflag, original_.c_cflag);
  }

  // Runs the body, which is to end the process itself, in a child process
  // that uses the pty. A child that stops is killed (its end says stopped),
  // and so is one that has not ended by the deadline.
  static test::ChildRun InChild(const std::function<void()>& body) {
    return test::RunInChild(
        [&] {
          const rlimit noCore{0, 0};
          ::setrlimit(RLIMIT_CORE, &noCore);
          body();
          return 99;  // the body was to end the process itself
        },
        {.timeLimit = std::chrono::seconds(10)});
  }

  std::string WrittenToTerminal() const {
    ::fcntl(master_, F_SETFL, O_NONBLOCK);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(master_, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    return text;
  }

  int master_ = -1;
  int slave_ = -1;
  termios original_{};
};

TEST_F(TerminalTest, RawModeLastsForTheScope) {
  {
    RawModeScope raw(slave_);
    termios now = Now();
    EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(now.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
    EXPECT_EQ(now.c_cc[VMIN], 1);
  }
  ExpectOriginal();
  EXPECT_FALSE(LeaveRawMode());  // already left: nothing more to do
  RestoreTerminal();
  ExpectOriginal();
}

TEST_F(TerminalTest, TheEraseCharacterAndWidthAreTheTerminals) {
  termios settings = original_;
  settings.c_cc[VERASE] = 8;
  ASSERT_EQ(::tcsetattr(slave_, TCSANOW, &settings), 0);
  EXPECT_EQ(TerminalEraseCharacter(slave_), 8);

  winsize size{};
  size.ws_col = 132;
  ASSERT_EQ(::ioctl(slave_, TIOCSWINSZ, &size), 0);
  EXPECT_EQ(TerminalWidth(slave_), 132);
  size.ws_col = 0;  // a terminal that does not say
  ASSERT_EQ(::ioctl(slave_, TIOCSWINSZ, &size), 0);
  EXPECT_EQ(TerminalWidth(slave_), 80);
}

TEST_F(TerminalTest, ASignalRestoresTheTerminalAndStillEndsTheProcess) {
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

TEST_F(TerminalTest, ExitRestoresTheTerminal) {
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
// The handler has given the terminal its line mode for the stop and must set
// raw mode again itself.
TEST_F(TerminalTest, AStopDroppedByTheKernelLeavesRawModeOn) {
  const test::ChildRun run = InChild([&] {
    if (::setsid() < 0) ::_exit(10);
    InstallTerminalGuards();
    RawModeScope raw(slave_);
    ::raise(SIGTSTP);  // handled before raise returns: no stop, no SIGCONT to come
    ::_exit(IsRaw(slave_) ? 0 : 1);
  });
  ASSERT_FALSE(run.stopped) << "the stop was not dropped";
  ASSERT_TRUE(run.exited);
  EXPECT_NE(run.status, 10) << "no session of its own";
  EXPECT_EQ(run.status, 0) << "raw mode not set again after the dropped stop";
}

// A job of a shell (a group of its own, its parent in another group of the
// session) stops on SIGTSTP with the terminal's original settings, for the
// shell, and gets raw mode again when it is continued.
TEST_F(TerminalTest, AStopGivesTheTerminalBackUntilTheContinue) {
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
          return IsRaw(slave_) ? 0 : 1;
        },
        {.whenStopped = [&](test::ChildProcess&) {
          ++stops;
          rawWhileStopped = IsRaw(slave_);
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
