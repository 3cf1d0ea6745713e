// The built program faulted on a real terminal: its output pipe gone while
// a reply is read in raw mode, and an interrupt signal while a prompt waits
// under tmux. The process ends by the signal, and the terminal is back in
// line mode with echo for the shell.

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>

#include "support/child_run.h"
#include "support/prompts.h"
#include "support/temp_directory.h"
#include "support/tmux_session.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::TempDirectory;
namespace prompt = test::prompt;

// How long a test waits for the program to show something or to end.
constexpr std::chrono::seconds kWaitLimit{10};

// The user's terminal holds the input while the output goes to a pipe that
// nobody reads any more (varlok | head, with head gone). The first write
// raises SIGPIPE while a reply is read in raw mode; the process ends by that
// signal and the terminal is back in line mode with echo.
TEST(Faults, AClosedOutputPipeLeavesTheTerminalInLineMode) {
  TempDirectory dir;
  int master = -1;
  int terminal = -1;
  ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
  const test::Command varlok(VARLOK_BINARY, {});
  // What the terminal shows is read, so the echo never blocks, until the child ends.
  const test::ChildRun run = test::RunInChild(
      [&] {
        setsid();
        ioctl(terminal, TIOCSCTTY, 0);
        dup2(terminal, 0);
        close(terminal);
        if (chdir(dir.path().c_str()) != 0) return 201;
        varlok.Exec();
        return 202;
      },
      {.timeLimit = kWaitLimit, .outputClosed = true, .drained = {master}});
  EXPECT_FALSE(run.timedOut) << "varlok went on with its output gone";
  termios mode{};
  ASSERT_EQ(tcgetattr(terminal, &mode), 0);
  close(master);
  close(terminal);
  EXPECT_TRUE(!run.exited && run.status == SIGPIPE) << (run.exited ? "exit " : "signal ") << run.status;
  EXPECT_TRUE((mode.c_lflag & ICANON) != 0) << "the terminal is left without line editing";
  EXPECT_TRUE((mode.c_lflag & ECHO) != 0) << "the terminal is left without echo";
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// An interrupt signal (kill -INT, not the Ctrl+C key, which raw mode turns
// into a byte) while a prompt waits in raw mode: the signal ends the process
// at once, not as the break key does (no "Hit any key", no "*Break*"), and the
// terminal is back in line mode with echo for the shell. TerminalSession
// covers the termination and hang-up signals; the interrupt is the one signal
// that the break key could be mistaken for.
TEST(Faults, AnInterruptWhileAPromptWaitsRestoresTheTerminal) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TempDirectory dir;
  test::TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor(prompt::kType));
  session.Type("1");
  // The echo shows the key was read in raw mode.
  ASSERT_TRUE(session.WaitFor(std::string(prompt::kType) + "1"));
  session.Signal(SIGINT);
  // Ended by the signal itself: the shell sees 128 + 2.
  EXPECT_TRUE(session.WaitFor("EXIT=130"));
  EXPECT_TRUE(session.WaitFor("MODE=icanon echo"));
  for (const std::string& row : session.Screen()) {
    EXPECT_EQ(row.find("Hit any key"), std::string::npos) << "an interrupt is no break key: " << row;
    EXPECT_EQ(row.find("*Break*"), std::string::npos) << "an interrupt is no break key: " << row;
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace varlok
