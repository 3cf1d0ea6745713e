#include "console/terminal.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>

namespace varlok {
namespace {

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

  // Runs the body in a child process whose terminal is the pty; gives its wait status.
  int InChild(const std::function<void()>& body) {
    pid_t child = ::fork();
    if (child == 0) {
      rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      body();
      ::_exit(99);  // the body was to end the process itself
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return status;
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

TEST_F(TerminalTest, ExitRestoresTheTerminal) {
  int status = InChild([&] {
    InstallTerminalGuards();
    new RawModeScope(slave_);
    std::exit(3);
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  ExpectOriginal();
}

}  // namespace
}  // namespace varlok
