// The editing keys on a real terminal (tmux), where only a real terminal can
// tell: the bytes its keys send and when (a lone Esc, Alt+key), its erase
// character, the keys its line mode would take for itself, the cursor it
// shows and its wrapping at its width. What each key does to the line is the
// table in tests/console/line_editor_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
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

// The window resized while a reply is typed: tmux rewraps the pane's rows,
// and varlok writes the prompt and the reply again at the new width from the
// prompt's first row as tmux now shows it.

std::vector<std::string> WithoutEmptyEnd(std::vector<std::string> rows) {
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

// The screen's rows down to the last one that is not empty, and the cursor.
auto ShowsExactly(const std::vector<std::string>& rows, int cursorRow, int cursorColumn) {
  return [=](const TmuxScreen& screen) {
    return WithoutEmptyEnd(screen.rows) == rows && screen.cursorRow == cursorRow &&
           screen.cursorColumn == cursorColumn;
  };
}

TEST(TerminalEditingResize, NarrowedWhileAReplyIsTypedThenEscNewKeysAndWidenedBack) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TempDirectory dir;
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor(test::prompt::kType));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor(kPrompt));
  const std::string a(50, 'a');
  const std::string b(50, 'b');
  session.Type(a + b);
  const std::string type = test::prompt::kType;
  const std::string opening = test::prompt::kOpening;
  ASSERT_TRUE(session.WaitUntil(
      ShowsExactly({"", opening, "", type, kPrompt + a + b.substr(0, 5), b.substr(5)}, 5, 45),
      "the reply over two rows"));

  // At 40 columns the opening and the structure type's prompt take two rows
  // each, and tmux keeps the cursor's row: the four rows more go to its
  // scrollback. The reply's rows follow the prompt's exactly.
  session.Resize(40);
  const std::string typeRow = "Enter Structure Type (1=Dome, 2=Column)";
  ASSERT_TRUE(session.WaitUntil(ShowsExactly({typeRow, "[1] :", kPrompt + a.substr(0, 15),
                                              a.substr(15) + b.substr(0, 5), b.substr(5, 40), b.substr(45)},
                                             5, 5),
                                "the prompt and the reply at 40 columns"));
  session.Key("Escape");
  ASSERT_TRUE(session.WaitUntil(ShowsExactly({typeRow, "[1] :", kPrompt}, 2, 25), "the reply erased"));
  const std::string digits = "123456789012345678901234567890";
  session.Type(digits);
  ASSERT_TRUE(session.WaitUntil(
      ShowsExactly({typeRow, "[1] :", kPrompt + digits.substr(0, 15), digits.substr(15)}, 3, 15),
      "the new reply at 40 columns"));

  session.Resize(80);
  ASSERT_TRUE(session.WaitUntil(ShowsExactly({"", opening, "", type, kPrompt + digits}, 4, 55),
                                "the new reply on one row at 80 columns"));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitForRow(5, test::prompt::kBaseZ));
  EXPECT_EQ(session.Screen()[4], kPrompt + digits);
}

// From the prompt's row on, the prompt and the reply laid out at the width
// and nothing more; the prompt shown once, no row above it holding a piece
// of the reply (its characters are none of the dialogue's); the cursor after
// the reply.
bool ShowsReplyAt(const TmuxScreen& screen, const std::string& reply, int width) {
  const std::string text = kPrompt + reply;
  const std::size_t step = static_cast<std::size_t>(width);
  const auto first = std::find_if(screen.rows.begin(), screen.rows.end(),
                                  [](const std::string& row) { return row.rfind(kPrompt, 0) == 0; });
  if (first == screen.rows.end()) return false;
  const std::size_t at = static_cast<std::size_t>(first - screen.rows.begin());
  for (std::size_t row = 0; row < screen.rows.size(); ++row) {
    const std::string& shown = screen.rows[row];
    if (row < at) {
      if (shown.find_first_of(reply) != std::string::npos || shown.find(kPrompt) != std::string::npos)
        return false;
      continue;
    }
    const std::size_t cell = (row - at) * step;
    if (shown != (cell < text.size() ? text.substr(cell, step) : "")) return false;
  }
  return screen.cursorRow == static_cast<int>(at + text.size() / step) &&
         screen.cursorColumn == static_cast<int>(text.size() % step);
}

// Where the reply's rows were ended by typing on, tmux keeps them apart, so
// at a width that does not divide 80 the prompt stands more rows above the
// cursor than the reply's length says.
TEST(TerminalEditingResize, RowsEndedByTypingAtWidthsThatDoNotDivideTheirs) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TempDirectory dir;
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor(test::prompt::kType));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor(kPrompt));
  std::string reply(130, 'x');
  session.Type(reply);
  const auto shows = [&reply](int width) {
    return [&reply, width](const TmuxScreen& screen) { return ShowsReplyAt(screen, reply, width); };
  };
  ASSERT_TRUE(session.WaitUntil(shows(80), "the reply at 80 columns"));
  for (int width : {57, 31}) {
    session.Resize(width);
    ASSERT_TRUE(session.WaitUntil(shows(width), "the reply at " + std::to_string(width) + " columns"));
  }
  session.Type("z");
  reply += "z";
  ASSERT_TRUE(session.WaitUntil(shows(31), "the reply and a key at 31 columns"));
  for (int width : {80, 44}) {
    session.Resize(width);
    ASSERT_TRUE(session.WaitUntil(shows(width), "the reply at " + std::to_string(width) + " columns"));
  }
}

}  // namespace
}  // namespace varlok
