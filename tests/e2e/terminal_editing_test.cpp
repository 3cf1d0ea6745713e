// The editing keys on a real terminal (tmux), where only a real terminal can
// tell: the bytes its keys send and when (a lone Esc, Alt+key), its erase
// character, the keys its line mode would take for itself, the cursor it
// shows and its wrapping at its width. What each key does to the line is the
// table in tests/console/line_editor_test.cpp.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/prompts.h"
#include "support/temp_directory.h"
#include "support/tmux_session.h"

namespace varlok {
namespace {

using test::TempDirectory;
using test::TmuxScreen;
using test::TmuxSession;

const std::string kPrompt = test::prompt::kBaseX;
constexpr int kReplyRow = 4;

struct Row {
  const char* name;
  const char* keys;   // literal text, and tmux key names written as {Name}
  const char* shown;  // the reply's row after the prompt
  int cursorColumn;   // where the terminal's cursor stands before Enter
};

void PrintTo(const Row& row, std::ostream* out) { *out << row.keys; }

// Types the steps. After an Esc it waits until the Esc has been taken (it
// erases the line once its wait is over): a key typed before then would make
// Esc and that key one Alt+key. The rows put an Esc only after text.
void Send(TmuxSession& session, const std::string& steps) {
  std::string text;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] != '{') {
      text += steps[i];
      continue;
    }
    if (!text.empty()) session.Type(text);
    text.clear();
    const std::size_t end = steps.find('}', i);
    const std::string key = steps.substr(i + 1, end - i - 1);
    session.Key(key);
    if (key == "Escape") {
      ASSERT_TRUE(session.WaitForRow(kReplyRow, kPrompt));
    }
    i = end;
  }
  if (!text.empty()) session.Type(text);
}

class TerminalEditing : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_P(TerminalEditing, TheKeysShowTheirLineAndCursor) {
  const Row& row = GetParam();
  TempDirectory dir;
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor(test::prompt::kType));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor(kPrompt));
  ASSERT_NO_FATAL_FAILURE(Send(session, row.keys));
  const std::string shown = kPrompt + row.shown;
  ASSERT_TRUE(session.WaitUntil(
      [&](const TmuxScreen& screen) {
        return screen.rows.size() > kReplyRow && screen.rows[kReplyRow] == shown &&
               screen.cursorRow == kReplyRow && screen.cursorColumn == row.cursorColumn;
      },
      "\"" + shown + "\" with the cursor at column " + std::to_string(row.cursorColumn)));
  // Enter ends the line; its row keeps the text, the next prompt stands below.
  session.Key("Enter");
  ASSERT_TRUE(session.WaitForRow(kReplyRow + 1, test::prompt::kBaseZ));
  EXPECT_EQ(session.Screen()[kReplyRow], shown);
}

// The prompt takes columns 0 to 24.
const Row kRows[] = {
    {"EraseKey", "abc{BSpace}", "ab", 27},
    {"LoneEsc", "abc{Escape}d", "d", 26},
    {"AltKeys", "abc{M-x}{Left}{M-5}d", "abd", 28},
    // In line mode the terminal would stop (Ctrl+Z), take back a word (Ctrl+W),
    // quote the next key (Ctrl+V), stop and restart its output (Ctrl+S, Ctrl+Q),
    // reprint the line (Ctrl+R) and quit (Ctrl+\); raw, they are keys: five
    // glyphs, then Home, Ins and Right.
    {"RawModeKeys", "a{C-z}{C-w}{C-v}{C-s}{C-q}b{C-k}{C-r}X{C-\\}Y", "XaY\u21A8\u25AC\u203C\u25C4b", 28},
    {"CursorAfterTab", "abc{Tab}", "abc", 33},
    {"CursorAfterWordLeft", "one two{C-Left}", "one two", 29},
};

std::string RowName(const ::testing::TestParamInfo<Row>& row) { return row.param.name; }

INSTANTIATE_TEST_SUITE_P(RealTerminal, TerminalEditing, ::testing::ValuesIn(kRows), RowName);

TEST(TerminalEditingWrap, TheLineHoldsAtMost255CharactersOverFourRows) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TempDirectory dir;
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor(test::prompt::kType));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor(kPrompt));
  session.Type(std::string(255, 'a'));
  session.Type("bb");  // the 256th character and the ones after it are refused
  // 25 prompt characters and 255 of the reply fill three rows of 80 and 40 more.
  ASSERT_TRUE(session.WaitUntil(
      [](const TmuxScreen& screen) {
        return screen.rows.size() > 7 && screen.rows[7] == std::string(40, 'a') && screen.cursorRow == 7 &&
               screen.cursorColumn == 40;
      },
      "the fourth row of the reply with the cursor after it"));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor(test::prompt::kBaseZ));
  const std::vector<std::string> screen = session.Screen();
  EXPECT_EQ(screen[4], kPrompt + std::string(55, 'a'));
  EXPECT_EQ(screen[5], std::string(80, 'a'));
  EXPECT_EQ(screen[6], std::string(80, 'a'));
  EXPECT_EQ(screen[7], std::string(40, 'a'));
  EXPECT_EQ(screen[8], test::prompt::kBaseZ);  // on the row below the reply
}

}  // namespace
}  // namespace varlok
