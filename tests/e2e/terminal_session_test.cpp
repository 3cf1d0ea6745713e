// Whole runs on a real terminal under tmux: where the lines stand on the
// screen, the end pause after an error or the break key, and the terminal
// left in line mode with echo afterwards.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/process_run.h"
#include "support/tmux_session.h"

namespace varlok {
namespace {

using test::TempDirectory;
using test::TmuxSession;

constexpr const char* kRestored = "MODE=icanon echo";

class TerminalSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  // Presses Enter at each prompt until the given one is on the screen.
  void AnswerEmpty(TmuxSession& session, int count) {
    for (int i = 0; i < count; ++i) session.Key("Enter");
  }
  TempDirectory dir;
};

TEST_F(TerminalSession, DefaultRunLaysOutTheScreen) {
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor("Enter Structure Type"));
  std::vector<std::string> screen = session.Screen();
  EXPECT_EQ(screen[0], "");
  EXPECT_EQ(screen[1], "Enter Parameters of structure (Defaults in square brackets).");
  EXPECT_EQ(screen[2], "");
  EXPECT_EQ(screen[3], "Enter Structure Type (1=Dome, 2=Column) [1] :");

  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Enter Base X-Radius"));
  session.Type("7");  // typed right after the colon
  ASSERT_TRUE(session.WaitFor("Enter Base X-Radius [5] :7"));
  AnswerEmpty(session, 12);
  ASSERT_TRUE(session.WaitFor("EXIT=0"));
  screen = session.Screen();
  EXPECT_EQ(screen[4], "Enter Base X-Radius [5] :7");
  EXPECT_EQ(screen[15], "Enter Base Name for Structure (Max 8 Chars) [Vimo] :");
  EXPECT_EQ(screen[16], "");
  EXPECT_EQ(screen[17], "Working ......");
  EXPECT_EQ(screen[18], "");
  EXPECT_EQ(screen[19], "Elements Generated: Links=   400 Nodes=   201 Panes=   380");
  EXPECT_TRUE(session.WaitFor(kRestored));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "VIMO.INC"));
}

// Answers typed ahead, all in one go once the first prompt shows: each is taken
// by its own prompt, and the screen is laid out as when they are typed one by one.
TEST_F(TerminalSession, AnswersTypedAheadWaitForTheirPrompts) {
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor("Enter Structure Type"));
  session.Key("Enter Enter Enter 7 Enter Enter Enter n Enter Enter Enter Enter Enter Enter Enter");
  ASSERT_TRUE(session.WaitFor("EXIT=0"));
  const std::vector<std::string> screen = session.Screen();
  EXPECT_EQ(screen[6], "Enter Height of Structure [5] :7");
  EXPECT_EQ(screen[9], "Generate Links (Y/n) ? [Y] :n");
  EXPECT_EQ(screen[12], "Enter Node Radius [.06] :");
  EXPECT_EQ(screen[13], "Enter Pane Type ( 1=Triangle, 2=Square(ish) ) [2] :");
  EXPECT_EQ(screen[14], "Enter Base Name for Structure (Max 8 Chars) [Vimo] :");
  EXPECT_EQ(screen[15], "");
  EXPECT_EQ(screen[16], "Working ......");
  EXPECT_EQ(screen[18], "Elements Generated: Links=     0 Nodes=   201 Panes=   380");
  EXPECT_EQ(screen[19], "");
  EXPECT_EQ(screen[20], "EXIT=0");
}

TEST_F(TerminalSession, AnErrorReportWaitsForAKey) {
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor("Enter Structure Type"));
  AnswerEmpty(session, 4);
  ASSERT_TRUE(session.WaitFor("Vertical Sections"));
  session.Type("40000");
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Hit any key to return to system"));
  std::vector<std::string> screen = session.Screen();
  EXPECT_EQ(screen[7], "Enter Number of Vertical Sections in Structure (Even < 201) [10] :40000");
  EXPECT_EQ(screen[8], "");
  EXPECT_EQ(screen[9], "Overflow in module VARLOK   at address 0002:0205");
  EXPECT_EQ(screen[10], "");
  EXPECT_EQ(screen[11], "Hit any key to return to system");
  EXPECT_FALSE(session.WaitFor("EXIT=", std::chrono::milliseconds(600))) << "ended without a key";
  session.Type("q");
  ASSERT_TRUE(session.WaitFor("EXIT=255"));
  screen = session.Screen();
  EXPECT_EQ(screen[11], "Hit any key to return to system") << "the key is not echoed";
  EXPECT_EQ(screen[12], "EXIT=255");
  EXPECT_TRUE(session.WaitFor(kRestored));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(TerminalSession, BreakKeyEndsTheRunRightAfterTheTypedText) {
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor("Enter Structure Type"));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Enter Base X-Radius"));
  session.Type("12");
  session.Key("C-c");
  ASSERT_TRUE(session.WaitFor("Hit any key to return to system"));
  const std::vector<std::string> screen = session.Screen();
  EXPECT_EQ(screen[4], "Enter Base X-Radius [5] :12*Break*");
  EXPECT_FALSE(session.WaitFor("EXIT=", std::chrono::milliseconds(600))) << "ended without a key";
  session.Key("Enter");
  EXPECT_TRUE(session.WaitFor("EXIT=130"));
  EXPECT_TRUE(session.WaitFor(kRestored));
}

TEST_F(TerminalSession, TerminationWhileAPromptWaitsRestoresTheTerminal) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TmuxSession session(dir.path());
    ASSERT_TRUE(session.WaitFor("Enter Structure Type"));
    session.Type("1");
    session.Signal(signal);
    EXPECT_TRUE(session.WaitFor("EXIT=" + std::to_string(128 + signal)));
    EXPECT_TRUE(session.WaitFor(kRestored));
  }
}

// Stopped at a prompt and continued (kill -STOP, then -CONT): meanwhile the
// shell puts its own line-mode settings on the terminal, as shells do for a
// stopped job. Raw mode comes back with the continue, so the reply being
// typed and the rest of the dialogue work as before.
TEST_F(TerminalSession, AStopAndContinueGiveRawModeBack) {
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor("Enter Structure Type"));
  session.Type("2");
  ASSERT_TRUE(session.WaitFor("Enter Structure Type (1=Dome, 2=Column) [1] :2"));
  session.Signal(SIGSTOP);
  ASSERT_EQ(std::system(("stty -F " + session.TerminalDevice() + " sane").c_str()), 0);
  session.Signal(SIGCONT);
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Enter Base X-Radius"));
  AnswerEmpty(session, 14);
  EXPECT_TRUE(session.WaitFor("EXIT=0"));
  EXPECT_TRUE(session.WaitFor("Enter Top X-Radius"));  // a column: the reply was "2"
  EXPECT_TRUE(session.WaitFor(kRestored));
}

}  // namespace
}  // namespace varlok
