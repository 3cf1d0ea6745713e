#include "console/console_reply.h"

#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "base/fatal_error.h"
#include "console/console_sites.h"
#include "support/pty_session.h"
#include "support/run_ends.h"

namespace varlok {
namespace {

using test::PtyScreen;
using test::PtySession;

constexpr const char* kPrompt = "Name:";

// One ReadReply on the pty's terminal, run on the session's thread.
struct ReplyOnTerminal {
  std::optional<std::string> reply;
  std::optional<RunEnded> ended;

  void Start(PtySession& session, int outputFd = -1) {
    session.Start([this, &session, outputFd] {
      Console console(session.slave(), outputFd < 0 ? session.slave() : outputFd);
      ended = test::RunEndOf([&] { reply = ReadReply(console, kPrompt); });
    });
  }
};

auto RowIs(int row, std::string text) {
  return [row, text](const PtyScreen& screen) { return screen.Row(row) == text; };
}

auto CursorAt(int row, int column) {
  return [row, column](const PtyScreen& screen) {
    return screen.cursorRow() == row && screen.cursorColumn() == column;
  };
}

class ConsoleReplyPtyTest : public ::testing::Test {
 protected:
  // Starts the reply and waits for its prompt, so typing reaches raw mode.
  void StartReply() {
    run_.Start(session_);
    ASSERT_TRUE(session_.WaitFor(RowIs(0, kPrompt)));
  }
  void TypeAndSee(std::string_view keys, int row, const std::string& text) {
    session_.Type(keys);
    ASSERT_TRUE(session_.WaitFor(RowIs(row, text))) << "for row " << row << " to be \"" << text << "\"";
  }
  std::string FinishedReply() {
    EXPECT_TRUE(session_.Finish());
    EXPECT_FALSE(run_.ended.has_value());
    return run_.reply.value_or("<no reply>");
  }

  PtySession session_;
  ReplyOnTerminal run_;
};

TEST_F(ConsoleReplyPtyTest, OverwritesUntilInsIsPressed) {
  StartReply();
  TypeAndSee("abc", 0, "Name:abc");
  TypeAndSee("\x1b[HX", 0, "Name:Xbc");      // Home, then X over the a
  TypeAndSee("\x1b[2~YZ", 0, "Name:XYZbc");  // Ins, then YZ pushed in
  ASSERT_TRUE(session_.WaitFor(CursorAt(0, 8)));
  session_.Type("\r");
  EXPECT_EQ(FinishedReply(), "XYZbc");
  EXPECT_EQ(session_.screen().cursorRow(), 1);
  EXPECT_EQ(session_.screen().cursorColumn(), 0);
}

TEST_F(ConsoleReplyPtyTest, ALoneEscErasesTheLine) {
  StartReply();
  TypeAndSee("abc", 0, "Name:abc");
  // The Esc alone: after the wait it erases; what follows is typed text.
  TypeAndSee("\x1b", 0, "Name:");
  TypeAndSee("[D", 0, "Name:[D");
  session_.Type("\r");
  EXPECT_EQ(FinishedReply(), "[D");
}

TEST_F(ConsoleReplyPtyTest, AnArrowKeyIsNotAnEsc) {
  StartReply();
  session_.Type("abc\x1b[DX\r");  // Left arrow in one burst, then X over the c
  EXPECT_EQ(FinishedReply(), "abX");
  EXPECT_EQ(session_.screen().Row(0), "Name:abX");
}

TEST_F(ConsoleReplyPtyTest, TheTerminalsEraseCharacterIsBackspace) {
  StartReply();
  TypeAndSee("abc\x7f", 0, "Name:ab");
  session_.Type("\x08\r");
  EXPECT_EQ(FinishedReply(), "a");
}

TEST_F(ConsoleReplyPtyTest, BreakWritesItsMarkAfterTheTypedText) {
  StartReply();
  TypeAndSee("abc\x1b[D\x1b[D", 0, "Name:abc");
  ASSERT_TRUE(session_.WaitFor(CursorAt(0, 6)));
  session_.Type("\x03");
  ASSERT_TRUE(session_.Finish());
  EXPECT_TRUE(test::RunEndsWith(run_.ended, ErrorNumber::Break, ConsoleSite::Break));
  EXPECT_EQ(session_.screen().Row(0), "Name:abc*Break*");
  EXPECT_EQ(session_.screen().Row(1), "");
  EXPECT_EQ(session_.screen().cursorRow(), 0);
  EXPECT_EQ(session_.screen().cursorColumn(), 15);
  termios settings{};
  ASSERT_EQ(::tcgetattr(session_.slave(), &settings), 0);
  EXPECT_NE(settings.c_lflag & ICANON, 0u) << "raw mode left on after the break";
}

TEST_F(ConsoleReplyPtyTest, ControlAndHighBytesShowAsGlyphs) {
  StartReply();
  // clang-format off
  session_.Type("a\x01\x82" "b\r");
  EXPECT_EQ(FinishedReply(), "a\x01\x82" "b");
  EXPECT_EQ(session_.screen().Row(0), "Name:a\u263A\u00E9" "b");
  // clang-format on
  EXPECT_EQ(session_.output().find('\x01'), std::string::npos);
}

TEST_F(ConsoleReplyPtyTest, SpecialKeysBeep) {
  StartReply();
  session_.Type("ab\x1b[A\x07x\r");  // Up arrow and Ctrl+G
  EXPECT_EQ(FinishedReply(), "abx");
  EXPECT_EQ(session_.screen().bells(), 2);
}

// The bell bytes the console writes: one for a Tab that finds room for
// fewer blanks than it would put, however many it could not put.
TEST_F(ConsoleReplyPtyTest, ATabIntoANearlyFullLineBeepsOnce) {
  StartReply();
  session_.Type(std::string(254, 'a'));
  session_.Type("\t");  // 2 blanks to go, room for 1
  std::string toIndex248 = "\x1b[H";
  for (int i = 0; i < 248; ++i) toIndex248 += "\x1b[C";
  session_.Type(toIndex248 + "\x1b[2~\t");  // Ins at a tab stop of the full line: 8 to go, room for none
  session_.Type("\r");
  EXPECT_EQ(FinishedReply(), std::string(254, 'a'));
  EXPECT_EQ(std::count(session_.output().begin(), session_.output().end(), '\a'), 2);
}

TEST_F(ConsoleReplyPtyTest, AMalformedLineIsAskedAgain) {
  StartReply();
  session_.Type("1,5\r");
  ASSERT_TRUE(session_.WaitFor(RowIs(3, kPrompt)));
  session_.Type("  7  \r");
  EXPECT_EQ(FinishedReply(), "7");
  EXPECT_EQ(session_.screen().Row(0), "Name:1,5");
  EXPECT_EQ(session_.screen().Row(1), "");
  EXPECT_EQ(session_.screen().Row(2), "Redo from start");
  EXPECT_EQ(session_.screen().Row(3), "Name:  7");
  EXPECT_EQ(session_.screen().cursorRow(), 4);
}

TEST(ConsoleReplyWrapTest, AReplyWiderThanTheTerminalRunsOnTheNextRows) {
  PtySession session(20, 24);
  ReplyOnTerminal run;
  run.Start(session);
  ASSERT_TRUE(session.WaitFor(RowIs(0, kPrompt)));

  session.Type("abcdefghijklmno");  // fills the first row exactly
  ASSERT_TRUE(session.WaitFor(RowIs(0, "Name:abcdefghijklmno")));
  ASSERT_TRUE(session.WaitFor(CursorAt(1, 0)));

  session.Type("pqrstuvwxyz");
  ASSERT_TRUE(session.WaitFor(RowIs(1, "pqrstuvwxyz")));
  ASSERT_TRUE(session.WaitFor(CursorAt(1, 11)));

  // clang-format off
  session.Type("\x0b\x12" "12");  // Ctrl+K home, Ctrl+R insert: the rest moves on
  // clang-format on
  ASSERT_TRUE(session.WaitFor(RowIs(1, "nopqrstuvwxyz")));
  EXPECT_EQ(session.screen().Row(0), "Name:12abcdefghijklm");
  ASSERT_TRUE(session.WaitFor(CursorAt(0, 7)));

  session.Type("\x05");  // Ctrl+E: blanks cover both rows' rest
  ASSERT_TRUE(session.WaitFor(RowIs(1, "")));
  EXPECT_EQ(session.screen().Row(0), "Name:12");
  ASSERT_TRUE(session.WaitFor(CursorAt(0, 7)));

  session.Type("\x1b[1;5D\x1b[1;5C\r");
  ASSERT_TRUE(session.Finish());
  EXPECT_EQ(run.reply, "12");
  EXPECT_EQ(session.screen().cursorRow(), 1);
  EXPECT_EQ(session.screen().cursorColumn(), 0);
}

TEST(ConsoleReplyWrapTest, EnterLeavesTheCursorBelowTheWholeReply) {
  PtySession session(20, 24);
  ReplyOnTerminal run;
  run.Start(session);
  ASSERT_TRUE(session.WaitFor(RowIs(0, kPrompt)));
  session.Type("abcdefghijklmnopqrst\x0b");  // two rows, then the cursor home
  ASSERT_TRUE(session.WaitFor(CursorAt(0, 5)));
  session.Type("\r");
  ASSERT_TRUE(session.Finish());
  EXPECT_EQ(run.reply, "abcdefghijklmnopqrst");
  EXPECT_EQ(session.screen().Row(1), "pqrst");
  EXPECT_EQ(session.screen().cursorRow(), 2);
  EXPECT_EQ(session.screen().cursorColumn(), 0);
}

// A prompt that fills its row exactly: the cursor waits at the start of the
// next row, where the first character of the reply goes, not on the last column.
TEST(ConsoleReplyWrapTest, APromptThatFillsTheRowLeavesTheCursorOnTheNext) {
  PtySession session(5, 24);  // as wide as the prompt
  ReplyOnTerminal run;
  run.Start(session);
  ASSERT_TRUE(session.WaitFor(RowIs(0, kPrompt)));
  ASSERT_TRUE(session.WaitForRawMode());
  EXPECT_TRUE(session.WaitFor(CursorAt(1, 0)));
  session.Type("ab\r");
  ASSERT_TRUE(session.Finish());
  EXPECT_EQ(run.reply, "ab");
  EXPECT_EQ(session.screen().Row(1), "ab");
  EXPECT_EQ(session.screen().cursorRow(), 2);
}

// The terminal narrowed while a reply is typed: its SIGWINCH ends the wait
// for a key, and the prompt and the reply are written again at the new
// width. The screen rewraps as tmux does; at 30 columns that keeps the rows
// ended by typing apart, the redraw does not.
TEST(ConsoleReplyResizeTest, ANarrowedTerminalShowsTheReplyAtItsWidth) {
  PtySession session(80, 24);
  ReplyOnTerminal run;
  run.Start(session);
  ASSERT_TRUE(session.WaitFor(RowIs(0, kPrompt)));
  const std::string typed = std::string(75, 'a') + std::string(25, 'b');  // fills the first row
  session.Type(typed);
  ASSERT_TRUE(session.WaitFor(RowIs(1, std::string(25, 'b'))));
  ASSERT_TRUE(session.WaitForKeyRead());

  session.Resize(30);
  const std::string text = kPrompt + typed;
  ASSERT_TRUE(session.WaitFor([&](const PtyScreen& screen) {
    for (int row = 0; row < 4; ++row) {
      if (screen.Row(row) != text.substr(static_cast<std::size_t>(row) * 30, 30)) return false;
    }
    return screen.Row(4).empty() && screen.cursorRow() == 3 && screen.cursorColumn() == 15;
  }));
  session.Type("\x15xyz");  // Ctrl+U erases the line
  ASSERT_TRUE(session.WaitFor(RowIs(0, "Name:xyz")));
  EXPECT_TRUE(session.WaitFor([](const PtyScreen& screen) {
    return screen.Row(1).empty() && screen.Row(2).empty() && screen.Row(3).empty() &&
           screen.cursorRow() == 0 && screen.cursorColumn() == 8;
  }));
  session.Type("\r");
  ASSERT_TRUE(session.Finish());
  EXPECT_EQ(run.reply, "xyz");
}

// Standard output redirected, standard input the terminal: the prompt and
// the finished line go to the output, the echo to the terminal only.
TEST(ConsoleReplyRedirectedOutputTest, EchoesOnTheTerminalAndWritesTheLineToTheOutput) {
  PtySession session;
  int output[2];
  ASSERT_EQ(::pipe(output), 0);
  ReplyOnTerminal run;
  run.Start(session, output[1]);
  ASSERT_TRUE(session.WaitForRawMode());
  session.Type("ab\x1b[D\x1b[DX\r");
  ASSERT_TRUE(session.Finish());
  ::close(output[1]);
  EXPECT_EQ(run.reply, "Xb");

  std::string written;
  char buffer[256];
  for (ssize_t got; (got = ::read(output[0], buffer, sizeof buffer)) > 0;) written.append(buffer, got);
  ::close(output[0]);
  EXPECT_EQ(written, "Name:Xb\r\n");
  EXPECT_EQ(session.screen().Row(0), "Xb");
  EXPECT_EQ(session.screen().cursorRow(), 1);
}

TEST(ConsoleEndPauseTest, WaitsForOneKeyWithoutEchoingIt) {
  PtySession session;
  session.Start([&session] {
    Console console(session.slave(), session.slave());
    console.Put("Overflow");
    console.EndLine();
    console.EndPause();
  });
  ASSERT_TRUE(session.WaitFor(RowIs(2, "Hit any key to return to system")));
  EXPECT_EQ(session.screen().Row(1), "");
  // Keys typed during the pause are dropped: the key goes in once the wait for it has begun.
  ASSERT_TRUE(session.WaitForKeyRead());
  session.Type("\x1b[A");
  ASSERT_TRUE(session.WaitFor(CursorAt(3, 0)));
  ASSERT_TRUE(session.Finish());
  EXPECT_EQ(session.screen().Row(2), "Hit any key to return to system");
  EXPECT_EQ(session.screen().Row(3), "");
  EXPECT_EQ(session.screen().cursorRow(), 3);
  EXPECT_EQ(session.screen().cursorColumn(), 0);
}

}  // namespace
}  // namespace varlok
