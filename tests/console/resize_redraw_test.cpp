// Two resizes at awkward moments: a narrowing to exactly the prompt's
// width, after which Enter and the next reply must still land on the rows
// the echo counts; and a resize that comes while a key already waits, which
// must be redrawn before that key moves the cursor by the old layout.

#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "console/console_reply.h"
#include "console/line_echo.h"
#include "console/line_editor.h"
#include "support/process_state.h"
#include "support/prompts.h"
#include "support/pty_capture.h"
#include "support/pty_session.h"

namespace varlok {
namespace {

constexpr int kScreenRows = 24;

// Characters typed, each shown as the console shows it.
void TypeText(const std::string& text, LineEditor& editor, LineEcho& echo) {
  for (const char c : text) {
    const EditOutcome outcome = editor.Apply(Key::Char(static_cast<uint8_t>(c)));
    echo.Show(editor.lineText(), outcome.firstChanged, outcome.previousLength, editor.cursor());
  }
}

std::vector<std::string> ScreenRows(const test::PtyScreen& screen) {
  std::vector<std::string> rows;
  for (int row = 0; row < kScreenRows; ++row) rows.push_back(screen.Row(row));
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// The scrollback's rows, then the screen's.
std::vector<std::string> AllRows(const test::PtyScreen& screen) {
  std::vector<std::string> rows = screen.Scrollback();
  for (const std::string& row : ScreenRows(screen)) rows.push_back(row);
  return rows;
}

// The cursor's row counted from the first row of the scrollback.
int CursorRow(const test::PtyScreen& screen) {
  return static_cast<int>(screen.Scrollback().size()) + screen.cursorRow();
}

// The opening line and an empty one, then the base X-radius prompt, 25
// characters, with a reply begun at 80
// columns; the window narrowed to 25, the reply finished and Enter pressed;
// then the base Z-radius prompt, also 25, and "7". Each prompt fills its row,
// so each reply starts on the row below it, and Enter goes on to the row
// after the reply's.
TEST(ResizeToThePromptsWidth, EnterAndTheNextReplyLandOnTheRowsTheEchoCounts) {
  const std::string x = test::prompt::kBaseX;
  const std::string z = test::prompt::kBaseZ;
  ASSERT_EQ(x.size(), 25u);
  ASSERT_EQ(z.size(), 25u);
  const std::string opening = test::prompt::kOpening;
  ASSERT_EQ(opening.size(), 60u);
  constexpr int kTop = 4;  // the opening's three rows at 25 columns and an empty one
  struct Case {
    std::string before;  // typed at 80 columns
    std::string after;   // typed at 25 columns, before Enter
    std::vector<std::string> rows;
  };
  for (const Case& c : {Case{"", "", {x, "", z, "7"}}, Case{"12", "", {x, "12", z, "7"}},
                        Case{"", "3", {x, "3", z, "7"}}, Case{"1", "2", {x, "12", z, "7"}},
                        Case{std::string(30, 'a'), "", {x, std::string(25, 'a'), "aaaaa", z, "7"}}}) {
    SCOPED_TRACE(::testing::Message() << "\"" << c.before << "\" then \"" << c.after << "\"");
    test::PtyCapture capture(80, kScreenRows);
    OutputPort& port = capture.port();
    port.Put(test::prompt::kOpening);  // 60 characters: the rows above must stay as they are
    port.EndLine();
    port.EndLine();
    port.Put(x);
    LineEditor editor;
    std::optional<LineEcho> echo(port);
    TypeText(c.before, editor, *echo);
    capture.Update();

    capture.Resize(25);
    echo->Redraw(editor.lineText(), editor.cursor());
    TypeText(c.after, editor, *echo);
    capture.Update();
    const int replyRows = static_cast<int>(c.rows.size()) - 3;  // the reply's rows below its prompt
    const int lineEnd = static_cast<int>(editor.lineText().size());
    EXPECT_EQ(CursorRow(capture.screen()), kTop + 1 + lineEnd / 25) << capture.screen().Text();
    EXPECT_EQ(capture.screen().cursorColumn(), lineEnd % 25) << capture.screen().Text();

    echo->EndLine(editor.lineText().size());
    capture.Update();
    EXPECT_EQ(CursorRow(capture.screen()), kTop + 1 + replyRows) << "Enter: " << capture.screen().Text();
    EXPECT_EQ(capture.screen().cursorColumn(), 0);

    port.Put(z);
    LineEditor next;
    echo.emplace(port);
    TypeText("7", next, *echo);
    capture.Update();
    std::vector<std::string> rows{opening.substr(0, 25), opening.substr(25, 24), opening.substr(50), ""};
    rows.insert(rows.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(AllRows(capture.screen()), rows) << capture.screen().Text();
    EXPECT_EQ(CursorRow(capture.screen()), kTop + 2 + replyRows) << capture.screen().Text();
    EXPECT_EQ(capture.screen().cursorColumn(), 1);
  }
}

// Waits until the thread stands blocked elsewhere than in a read of fd.
bool WaitUntilBlockedOutsideRead(pid_t thread, int fd) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::optional<test::ProcessState> state = test::StateOf(thread);
    if (state && state->state == 'S' && state->readingFrom != fd) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// The reply is held in its write to the terminal (the terminal's output
// suspended) while the next key, Home, is typed and the window narrows from
// 80 to 40 columns. When the output goes on, the line must be redrawn at 40
// before Home acts: Home counted by the old layout would go up one row where
// the terminal now holds two, and the redraw after it would start a row too
// low, under a stale copy of the prompt's row.
TEST(ResizeWhileAKeyWaits, IsRedrawnBeforeTheKeyActs) {
  test::PtySession session(80, kScreenRows);
  std::atomic<pid_t> body{0};
  std::optional<std::string> reply;
  session.Start([&] {
    body = gettid();
    Console console(session.slave(), session.slave());
    reply = ReadReply(console, "Name:");
  });
  ASSERT_TRUE(session.WaitFor([](const test::PtyScreen& screen) { return screen.Row(0) == "Name:"; }));
  const std::string typed(101, 'a');
  session.Type(typed.substr(0, 100));
  ASSERT_TRUE(
      session.WaitFor([](const test::PtyScreen& screen) { return screen.Row(1) == std::string(25, 'a'); }));
  ASSERT_TRUE(session.WaitForKeyRead());

  ASSERT_EQ(tcflow(session.slave(), TCOOFF), 0);
  session.Type("a");  // echoed into the suspended output: the reply waits in its write
  const bool held = WaitUntilBlockedOutsideRead(body, session.slave());
  session.Type("\x0b");  // Ctrl+K, Home
  session.Resize(40);
  ASSERT_EQ(tcflow(session.slave(), TCOON), 0);
  ASSERT_TRUE(held) << "the reply was not held in its write";

  const std::string text = std::string("Name:").append(typed);
  const auto laidOutAt40 = [&](const test::PtyScreen& screen) {
    return ScreenRows(screen) ==
           std::vector<std::string>{text.substr(0, 40), text.substr(40, 40), text.substr(80)};
  };
  EXPECT_TRUE(session.WaitFor([&](const test::PtyScreen& screen) {
    return laidOutAt40(screen) && screen.cursorRow() == 0 && screen.cursorColumn() == 5;
  }));
  session.Type("X");  // overwrites the first character, where the editor's cursor is
  EXPECT_TRUE(session.WaitFor([&](const test::PtyScreen& screen) {
    return screen.Row(0) == std::string("Name:X").append(34, 'a') && screen.cursorRow() == 0 &&
           screen.cursorColumn() == 6;
  }));
  session.Type("\r");
  ASSERT_TRUE(session.Finish());
  std::string overwritten = typed;
  overwritten[0] = 'X';
  EXPECT_EQ(reply, overwritten);
}

}  // namespace
}  // namespace varlok
