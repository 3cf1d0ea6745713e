// Whole runs on a real terminal under tmux: where the lines stand on the
// screen, the end pause after an error or the break key, raw mode through a
// stop, and the terminal left in line mode with echo afterwards.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "support/process_state.h"
#include "support/prompts.h"
#include "support/temp_directory.h"
#include "support/tmux_session.h"

namespace varlok {
namespace {

namespace prompt = test::prompt;
using test::TempDirectory;
using test::TmuxSession;

constexpr const char* kRestored = "MODE=icanon echo";
constexpr const char* kHitAnyKey = "Hit any key to return to system";

bool ShowsAnExit(const std::vector<std::string>& screen) {
  for (const std::string& row : screen) {
    if (row.find("EXIT=") != std::string::npos) return true;
  }
  return false;
}

class TerminalSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
  // Presses Enter count times, typed ahead of the prompts.
  void AnswerEmpty(TmuxSession& session, int count) {
    for (int i = 0; i < count; ++i) session.Key("Enter");
  }
  TempDirectory dir;
};

TEST_F(TerminalSession, DefaultRunLaysOutTheScreen) {
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor(prompt::kType));
  std::vector<std::string> screen = session.Screen();
  EXPECT_EQ(screen[0], "");
  EXPECT_EQ(screen[1], prompt::kOpening);
  EXPECT_EQ(screen[2], "");
  EXPECT_EQ(screen[3], prompt::kType);

  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor(prompt::kBaseX));
  session.Type("7");  // typed right after the colon
  ASSERT_TRUE(session.WaitForRow(4, std::string(prompt::kBaseX) + "7"));
  AnswerEmpty(session, 12);
  ASSERT_TRUE(session.WaitFor("EXIT=0"));
  screen = session.Screen();
  EXPECT_EQ(screen[4], std::string(prompt::kBaseX) + "7");
  EXPECT_EQ(screen[15], prompt::kBaseName);
  EXPECT_EQ(screen[16], "");
  EXPECT_EQ(screen[17], prompt::kWorking);
  EXPECT_EQ(screen[18], "");
  EXPECT_EQ(screen[19], "Elements Generated: Links=   400 Nodes=   201 Panes=   380");
  EXPECT_TRUE(session.WaitFor(kRestored));
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "VIMO.INC"));
}

// Answers typed ahead, all in one go once the first prompt shows: each is taken
// by its own prompt, and the screen is laid out as when they are typed one by one.
TEST_F(TerminalSession, AnswersTypedAheadWaitForTheirPrompts) {
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor(prompt::kType));
  session.Key("Enter Enter Enter 7 Enter Enter Enter n Enter Enter Enter Enter Enter Enter Enter");
  ASSERT_TRUE(session.WaitFor("EXIT=0"));
  const std::vector<std::string> screen = session.Screen();
  EXPECT_EQ(screen[6], std::string(prompt::kHeight) + "7");
  EXPECT_EQ(screen[9], std::string(prompt::kLinks) + "n");
  EXPECT_EQ(screen[12], prompt::kNodeRadius);
  EXPECT_EQ(screen[13], prompt::kPaneType);
  EXPECT_EQ(screen[14], prompt::kBaseName);
  EXPECT_EQ(screen[15], "");
  EXPECT_EQ(screen[16], prompt::kWorking);
  EXPECT_EQ(screen[18], "Elements Generated: Links=     0 Nodes=   201 Panes=   380");
  EXPECT_EQ(screen[19], "");
  EXPECT_EQ(screen[20], "EXIT=0");
}

TEST_F(TerminalSession, AnErrorReportWaitsForAKey) {
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor(prompt::kType));
  AnswerEmpty(session, 4);
  ASSERT_TRUE(session.WaitFor(prompt::kVertical));
  session.Type("40000");
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor(kHitAnyKey));
  std::vector<std::string> screen = session.Screen();
  EXPECT_EQ(screen[7], std::string(prompt::kVertical) + "40000");
  EXPECT_EQ(screen[8], "");
  EXPECT_EQ(screen[9], "Overflow in module VARLOK   at address 0002:0205");
  EXPECT_EQ(screen[10], "");
  EXPECT_EQ(screen[11], kHitAnyKey);
  // Past its pause, which drops the keys typed during it, the run waits for one key.
  ASSERT_TRUE(session.WaitForKeyRead());
  EXPECT_FALSE(ShowsAnExit(session.Screen())) << "ended without a key";
  session.Type("q");
  ASSERT_TRUE(session.WaitFor("EXIT=255"));
  screen = session.Screen();
  EXPECT_EQ(screen[11], kHitAnyKey) << "the key is not echoed";
  EXPECT_EQ(screen[12], "EXIT=255");
  EXPECT_TRUE(session.WaitFor(kRestored));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(TerminalSession, BreakKeyEndsTheRunRightAfterTheTypedText) {
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor(prompt::kType));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor(prompt::kBaseX));
  session.Type("12");
  session.Key("C-c");
  ASSERT_TRUE(session.WaitFor(kHitAnyKey));
  EXPECT_EQ(session.Screen()[4], std::string(prompt::kBaseX) + "12*Break*");
  ASSERT_TRUE(session.WaitForKeyRead());
  EXPECT_FALSE(ShowsAnExit(session.Screen())) << "ended without a key";
  session.Key("Enter");
  EXPECT_TRUE(session.WaitFor("EXIT=130"));
  EXPECT_TRUE(session.WaitFor(kRestored));
}

TEST_F(TerminalSession, TerminationWhileAPromptWaitsRestoresTheTerminal) {
  for (int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TmuxSession session(dir.path());
    ASSERT_TRUE(session.WaitFor(prompt::kType));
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
  ASSERT_TRUE(session.WaitFor(prompt::kType));
  session.Type("2");
  ASSERT_TRUE(session.WaitForRow(3, std::string(prompt::kType) + "2"));
  session.Signal(SIGSTOP);
  ASSERT_TRUE(session.WaitUntilStopped());
  ASSERT_EQ(std::system(("stty -F " + session.TerminalDevice() + " sane").c_str()), 0);
  session.Signal(SIGCONT);
  // Continued and reading keys again. In line mode Enter would come as a
  // line feed, which the editor ignores.
  ASSERT_TRUE(session.WaitForKeyRead());
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor(prompt::kBaseX));
  AnswerEmpty(session, 14);
  EXPECT_TRUE(session.WaitFor("EXIT=0"));
  EXPECT_TRUE(session.WaitFor(prompt::kTopX));  // a column: the reply was "2"
  EXPECT_TRUE(session.WaitFor(kRestored));
}

// A SIGTSTP to a process group that no shell could continue (orphaned: none
// of its members has a parent in another group of the same session) stops
// nothing: the kernel drops the stop that varlok's handler raises once it has
// given the terminal its line mode, so the handler itself must set raw mode
// again. Started by setsid, varlok leads a session of its own, and its group
// is orphaned.
TEST_F(TerminalSession, AStopDroppedByTheKernelLeavesRawModeOn) {
  TmuxSession session(dir.path(), 80, 25, "setsid");
  ASSERT_TRUE(session.WaitFor(prompt::kType));
  const pid_t varlok = session.VarlokPid();
  const std::optional<test::ProcessState> state = test::StateOf(varlok);
  ASSERT_TRUE(state.has_value());
  ASSERT_EQ(state->session, varlok) << "varlok does not lead a session of its own: " << state->Text();
  ASSERT_EQ(state->processGroup, varlok) << state->Text();
  session.Type("9");
  ASSERT_TRUE(session.WaitForRow(3, std::string(prompt::kType) + "9"));

  session.Signal(SIGTSTP);
  // The handler has run, and varlok reads keys again instead of standing stopped.
  ASSERT_TRUE(session.WaitForKeyRead());
  // Raw mode: Home reaches the editor and the 2 goes over the 9. In line mode
  // the terminal would show "9^[[1~2" itself and keep the keys from varlok.
  session.Key("Home");
  session.Type("2");
  ASSERT_TRUE(session.WaitForRow(3, std::string(prompt::kType) + "2"));

  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor(prompt::kBaseX));
  AnswerEmpty(session, 14);
  EXPECT_TRUE(session.WaitFor("EXIT=0"));
  EXPECT_TRUE(session.WaitFor(prompt::kTopX));  // a column: the reply was "2"
  EXPECT_TRUE(session.WaitFor(kRestored));
}

}  // namespace
}  // namespace varlok
