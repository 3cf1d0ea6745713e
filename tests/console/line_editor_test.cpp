#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/key_decoder.h"
#include "console/line_echo.h"
#include "support/prompts.h"
#include "support/pty_capture.h"
#include "support/screen_capture.h"
#include "support/scripted_bytes.h"

namespace varlok {
namespace {

Key K(KeyKind kind) { return Key::Of(kind); }

constexpr uint8_t kEraseCharacter = 127;
constexpr int kRows = 6;  // the prompt and a full line take four

// Key names in a row's keys, as xterm sends them. {Esc} is followed by a
// pause, as when a person presses it; every other key arrives at once with
// the text around it.
const std::map<std::string, std::string>& KeyBytes() {
  static const std::map<std::string, std::string> bytes = {
      // clang-format off
      {"Left", "\x1b[D"},      {"Right", "\x1b[C"},        {"Up", "\x1b[A"},         {"Down", "\x1b[B"},
      {"Home", "\x1b[H"},      {"End", "\x1b[F"},          {"Ins", "\x1b[2~"},       {"Del", "\x1b[3~"},
      {"PgUp", "\x1b[5~"},     {"C-Left", "\x1b[1;5D"},    {"C-Right", "\x1b[1;5C"}, {"C-End", "\x1b[1;5F"},
      {"C-Home", "\x1b[1;5H"}, {"C-PgDn", "\x1b[6;5~"},    {"F1", "\x1bOP"},         {"BS", "\x7f"},
      {"Tab", "\t"},           {"M-x", "\x1bx"},           {"M-5", "\x1b" "5"},
      // clang-format on
  };
  return bytes;
}

std::vector<test::Burst> Bursts(const std::string& keys) {
  std::vector<test::Burst> bursts{""};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] != '{') {
      bursts.back().bytes += keys[i];
      continue;
    }
    const std::size_t end = keys.find('}', i);
    const std::string name = keys.substr(i + 1, end - i - 1);
    i = end;
    if (name == "Esc") {
      bursts.back().bytes += '\x1b';
      bursts.emplace_back("");
    } else {
      bursts.back().bytes += KeyBytes().at(name);
    }
  }
  return bursts;
}

// "{Home}" and n times "{Right}": the cursor on index n of a typed line.
std::string At(std::size_t index) {
  std::string keys = "{Home}";
  for (std::size_t i = 0; i < index; ++i) keys += "{Right}";
  return keys;
}

// The keys through the decoder, the editor and its echo after a prompt, as
// the console reads a line, on a modelled screen.
struct Typed {
  explicit Typed(const std::string& keys) : capture(kRows) {
    test::ScriptedBytes bytes(Bursts(keys));
    KeyDecoder decoder(bytes, kEraseCharacter);
    capture.port().Put(test::prompt::kBaseX);
    LineEcho echo(capture.port());
    while (std::optional<Key> key = decoder.Next()) {
      const EditOutcome outcome = editor.Apply(*key);
      if (outcome.beep) {
        ++beeps;
        capture.port().Control("\a");
      }
      echo.Show(editor.lineText(), outcome.firstChanged, outcome.previousLength, editor.cursor());
    }
    capture.Update();
  }

  LineEditor editor;
  test::ScreenCapture capture;
  int beeps = 0;
};

struct Scenario {
  std::string keys;
  std::string line;  // the line's text, blanks at its end included
  std::size_t cursor;
  bool insert = false;
  int beeps = 0;
};

// The screen rows of the prompt and the line, wrapped at the last column,
// blanks at the ends of rows left out; rows below them are empty.
std::vector<std::string> ExpectedRows(const std::string& line) {
  const std::string text = test::prompt::kBaseX + line;
  std::vector<std::string> rows;
  for (std::size_t at = 0; at < text.size(); at += test::ScreenCapture::kColumns) {
    std::string row = text.substr(at, test::ScreenCapture::kColumns);
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  rows.resize(kRows);
  return rows;
}

std::vector<Scenario> Scenarios() {
  const std::string full(255, 'a');
  const auto a = [](std::size_t count) { return std::string(count, 'a'); };
  const std::string insertTab248 = At(248) + "{Ins}{Tab}";
  const std::string words = "ab, cd-ef  gh";  // word starts at 0, 4, 7 and 11
  const std::string digits = "7 8.5e2 Z9";    // digits are word characters: starts at 0, 2, 4 and 8
  return {
      // Overwrite at the start of every reply; Ins switches to insert and back.
      {"abc{Home}X", "Xbc", 1},
      {"abc" + At(1) + "XY", "aXY", 3},
      {"abc" + At(1) + "XYZ", "aXYZ", 4},  // at the end overwrite appends
      {"abc{Home}{Ins}X", "Xabc", 1, true},
      {"abc" + At(1) + "{Ins}XY", "aXYbc", 3, true},
      {"abc" + At(1) + "{Ins}XY{Ins}Q", "aXYQc", 4},
      {"abc{Home}{Ins}X{Right}Y", "XaYc", 3},  // Right switches insert off
      // Backspace deletes left of the cursor, or under it at the start.
      {"abc{BS}", "ab", 2},
      {"abc{Left}{BS}", "ac", 1},
      {"abc{Home}{BS}", "bc", 0},
      {"a{Home}{BS}", "", 0},
      {"{BS}", "", 0},
      {"abc{Home}{Ins}{BS}X", "Xbc", 1, true},  // Backspace leaves insert mode on
      // Del deletes under the cursor, nothing at the end.
      {"abc" + At(1) + "{Del}", "ac", 1},
      {"abc{Left}{Del}", "ab", 2},
      {"abc{Del}", "abc", 3},
      // Tab: blanks up to the next multiple of 8, typed blanks.
      {"abc{Tab}", "abc     ", 8},
      {"abcdefgh{Tab}", "abcdefgh        ", 16},
      {"abcdefghij" + At(2) + "{Tab}", "ab      ij", 8},
      // Right at the end appends a blank.
      {"ab{Right}", "ab ", 3},
      {"ab{Right}c", "ab c", 4},
      // Home, End, Left stop at the ends.
      {"abc{Home}{Left}", "abc", 0},
      {"abc{Home}{End}", "abc", 3},
      {"abc{Left}", "abc", 2},
      // Esc erases the line after its pause; Ctrl+End the rest of it.
      {"abc{Esc}d", "d", 1},
      {"hello{Left}{Left}{Esc}", "", 0},
      {"abcdefghijklmnopqrstuvwxyz" + full.substr(0, 60) + "{Home}{Esc}", "", 0},  // two rows blanked
      {"hello" + At(2) + "{C-End}", "he", 2},
      {"one two" + At(1) + "\x05", "o", 1},  // Ctrl+E
      // Word moves stop on word starts.
      {words + "{C-Left}", words, 11},
      {words + At(11) + "{C-Left}", words, 7},
      {words + At(8) + "{C-Left}", words, 7},
      {words + At(7) + "{C-Left}", words, 4},
      {words + At(4) + "{C-Left}", words, 0},
      {words + "{Home}{C-Left}", words, 0},
      {words + "{Home}{C-Right}", words, 4},
      {words + At(1) + "{C-Right}", words, 4},
      {words + At(2) + "{C-Right}", words, 4},
      {words + At(4) + "{C-Right}", words, 7},
      {words + At(7) + "{C-Right}", words, 11},
      {words + At(11) + "{C-Right}", words, 13},
      {digits + "{C-Left}", digits, 8},
      {digits + At(8) + "{C-Left}", digits, 4},
      {digits + At(4) + "{C-Left}", digits, 2},
      {digits + "{Home}{C-Right}", digits, 2},
      {digits + At(2) + "{C-Right}", digits, 4},
      {"one two{C-Left}X", "one Xwo", 5},
      {"one two{Home}{C-Right}X", "one Xwo", 5},
      // Keys that beep and change nothing; Alt+key is one of them.
      {"abc{Up}{Down}d", "abcd", 4, false, 2},
      {"abc" + At(1) + "{PgUp}{C-Home}{C-PgDn}\x07\x0c", "abc", 1, false, 5},  // Ctrl+G, Ctrl+L
      {"abc{M-x}{Left}{M-5}d", "abd", 3, false, 2},
      // Keys that change nothing and do not beep.
      {"abc" + At(1) + "{F1}\x14\n", "abc", 1},  // Ctrl+T, Ctrl+J
      // The line holds 255 characters: one more is refused with a beep.
      {full + "b", full, 255, false, 1},
      {full + "b{Right}", full, 255, false, 2},                // the blank Right would append too
      {full + "b{Home}b", "b" + full.substr(1), 1, false, 1},  // overwriting is no growth
      // A Tab puts as many of its blanks as there is room for, and a Tab
      // that could not put them all beeps once, however many are left over.
      {a(250) + "{Tab}", a(250) + "     ", 255, false, 1},  // 6 to go, room for 5
      {a(254) + "{Tab}", a(254) + " ", 255, false, 1},      // 2 to go, room for 1
      {a(251) + "{Tab}", a(251) + "    ", 255, false, 1},   // 5 to go, room for 4
      {a(247) + "{Tab}", a(247) + " ", 248, false, 0},      // 1 to go, room for 8
      // Inserted at the tab stop 248 (240): 8 to go.
      {a(254) + insertTab248, a(248) + " " + a(6), 249, true, 1},                   // room for 1
      {a(251) + insertTab248, a(248) + "    " + a(3), 252, true, 1},                // room for 4
      {a(247) + At(240) + "{Ins}{Tab}", a(240) + "        " + a(7), 248, true, 0},  // room for 8
      {full + insertTab248, full, 248, true, 1},                                    // room for none
      {full + insertTab248 + "{Tab}", full, 248, true, 2},                          // one beep a Tab
      {full + At(248) + "{Tab}", a(248) + "       ", 255, false, 1},  // 7 overwritten, the 8th refused
  };
}

TEST(LineEditorTest, EachKeyScenarioGivesItsLineOnTheScreen) {
  for (const Scenario& s : Scenarios()) {
    SCOPED_TRACE(::testing::PrintToString(s.keys));
    const Typed typed(s.keys);
    EXPECT_EQ(typed.editor.lineText(), s.line);
    EXPECT_EQ(typed.editor.cursor(), s.cursor);
    EXPECT_EQ(typed.editor.insertMode(), s.insert);
    EXPECT_EQ(typed.beeps, s.beeps);
    EXPECT_FALSE(typed.editor.lineDone());

    const test::PtyScreen& screen = typed.capture.screen();
    const std::vector<std::string> rows = ExpectedRows(s.line);
    for (int row = 0; row < kRows; ++row) {
      EXPECT_EQ(screen.Row(row), rows[static_cast<std::size_t>(row)]) << "row " << row;
    }
    const std::size_t at = std::string(test::prompt::kBaseX).size() + s.cursor;
    EXPECT_EQ(screen.cursorRow(), static_cast<int>(at / test::ScreenCapture::kColumns));
    EXPECT_EQ(screen.cursorColumn(), static_cast<int>(at % test::ScreenCapture::kColumns));
    EXPECT_EQ(screen.bells(), s.beeps);
  }
}

// The keys through the decoder and the editor, each edit shown by the echo.
void TypeKeys(const std::string& keys, LineEditor& editor, LineEcho& echo) {
  test::ScriptedBytes bytes(Bursts(keys));
  KeyDecoder decoder(bytes, kEraseCharacter);
  while (std::optional<Key> key = decoder.Next()) {
    const EditOutcome outcome = editor.Apply(*key);
    echo.Show(editor.lineText(), outcome.firstChanged, outcome.previousLength, editor.cursor());
  }
}

constexpr int kResizeRows = 24;

// A text on a terminal that lays it out at the width: its rows, blanks at
// their ends left out; an empty text is one empty row.
std::vector<std::string> Rows(const std::string& text, int width) {
  std::vector<std::string> rows;
  const std::size_t step = static_cast<std::size_t>(width);
  for (std::size_t at = 0; at == 0 || at < text.size(); at += step) {
    std::string row = text.substr(at, step);
    row.erase(row.find_last_not_of(' ') + 1);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> WithoutEmptyEnd(std::vector<std::string> rows) {
  while (!rows.empty() && rows.back().empty()) rows.pop_back();
  return rows;
}

struct ResizeStep {
  int columns;       // the terminal's width for the step: at a new one the line is redrawn first
  std::string keys;  // then typed
  std::string line;  // the line after the keys
  std::size_t cursor;
};

struct ResizeScenario {
  const char* name;
  std::vector<ResizeStep> steps;
  // Typed at the structure type's prompt before, then Enter; the cells it
  // left on its last row, and whether that row runs on into the next prompt.
  std::string previousKeys = "";
  std::string previousCells = "";
  bool previousRunsOn = false;
};

// The dialogue's first rows, a reply to the structure type, then the base
// radius's prompt and its line, on a terminal whose width changes between
// the keys; the echo is redrawn after each change, as the console does on
// SIGWINCH.
class ResizedLine {
 public:
  explicit ResizedLine(const ResizeScenario& scenario) : scenario_(scenario), capture_(80, kResizeRows) {
    OutputPort& port = capture_.port();
    port.ClearScreen(2);
    port.Put(test::prompt::kOpening);
    port.EndLine();
    port.EndLine();
    port.Put(test::prompt::kType);
    {
      LineEditor previous;
      LineEcho echo(port);
      TypeKeys(scenario.previousKeys, previous, echo);
      echo.EndLine(previous.lineText().size());
    }
    port.Put(test::prompt::kBaseX);
    echo_.emplace(port);
    capture_.Update();
  }

  void Step(const ResizeStep& step) {
    if (step.columns != capture_.screen().columns()) {
      capture_.Resize(step.columns);
      echo_->Redraw(editor_.lineText(), editor_.cursor());
    }
    TypeKeys(step.keys, editor_, *echo_);
    capture_.Update();
  }

  // The scrollback and the screen hold the dialogue's rows as laid out at
  // the width, and nothing else; the cursor stands on the editor's cursor.
  void ExpectShown(const ResizeStep& step) const {
    EXPECT_EQ(editor_.lineText(), step.line);
    EXPECT_EQ(editor_.cursor(), step.cursor);
    const int width = step.columns;
    const std::string type = std::string(test::prompt::kType) + scenario_.previousCells;
    const std::string reply = std::string(test::prompt::kBaseX) + step.line;
    std::vector<std::string> expected = Rows("", width);
    for (const std::string& text : {std::string(test::prompt::kOpening), std::string()}) {
      for (const std::string& row : Rows(text, width)) expected.push_back(row);
    }
    std::size_t cursorCell = std::string(test::prompt::kBaseX).size() + step.cursor;
    std::vector<std::string> last;
    if (scenario_.previousRunsOn) {
      last = Rows(type + reply, width);
      cursorCell += type.size();
    } else {
      for (const std::string& row : Rows(type, width)) expected.push_back(row);
      last = Rows(reply, width);
    }
    const std::size_t replyRow = expected.size();
    expected.insert(expected.end(), last.begin(), last.end());

    const test::PtyScreen& screen = capture_.screen();
    std::vector<std::string> shown = screen.Scrollback();
    const std::size_t scrolledAway = shown.size();
    for (int row = 0; row < kResizeRows; ++row) shown.push_back(screen.Row(row));
    EXPECT_EQ(WithoutEmptyEnd(shown), WithoutEmptyEnd(expected)) << screen.Text();
    const std::size_t cursorRow = replyRow + cursorCell / static_cast<std::size_t>(width) - scrolledAway;
    EXPECT_EQ(screen.cursorRow(), static_cast<int>(cursorRow)) << screen.Text();
    EXPECT_EQ(screen.cursorColumn(), static_cast<int>(cursorCell % static_cast<std::size_t>(width)));
  }

  // The screen, from its top row, holds the prompt and the line as laid out
  // at the width, and nothing below them.
  void ExpectScreenFromTop(const ResizeStep& step) const {
    EXPECT_EQ(editor_.lineText(), step.line);
    const std::vector<std::string> expected =
        Rows(std::string(test::prompt::kBaseX) + step.line, step.columns);
    const test::PtyScreen& screen = capture_.screen();
    std::vector<std::string> shown;
    for (int row = 0; row < kResizeRows; ++row) shown.push_back(screen.Row(row));
    EXPECT_EQ(WithoutEmptyEnd(shown), expected) << screen.Text();
    const std::size_t cursorCell = std::string(test::prompt::kBaseX).size() + step.cursor;
    EXPECT_EQ(screen.cursorRow(), static_cast<int>(cursorCell / static_cast<std::size_t>(step.columns)));
    EXPECT_EQ(screen.cursorColumn(), static_cast<int>(cursorCell % static_cast<std::size_t>(step.columns)));
  }

 private:
  const ResizeScenario& scenario_;
  test::PtyCapture capture_;
  LineEditor editor_;
  std::optional<LineEcho> echo_;
};

std::vector<ResizeScenario> ResizeScenarios() {
  const std::string ab = std::string(50, 'a') + std::string(50, 'b');
  const std::string digits = "123456789012345678901234567890";
  const std::string c130(130, 'c');
  const std::string e100(100, 'e');
  const std::string qe = e100.substr(0, 30) + "QQ" + e100.substr(0, 68);
  const std::string gf = std::string(20, 'g') + std::string(70, 'f');
  const std::string h15(15, 'h');
  const std::string previous = std::string(10, 'r') + std::string(20, 'q');
  return {
      {"NarrowedThenEscAndNewKeysThenWidened",
       {{80, ab, ab, 100}, {40, "", ab, 100}, {40, "{Esc}" + digits, digits, 30}, {80, "", digits, 30}}},
      // Rows ended by typing on keep apart on the terminal; at widths that
      // do not divide 80 that moves the cursor's row.
      {"RowEndsReachedByTyping",
       {{80, c130, c130, 130}, {30, "", c130, 130}, {57, "", c130, 130}, {80, "d", c130 + "d", 131}}},
      // At 31 columns the prompt stands on the screen's top row.
      {"ThePromptOnTheTopRow",
       {{80, c130, c130, 130},
        {57, "", c130, 130},
        {31, "", c130, 130},
        {31, "d", c130 + "d", 131},
        {80, "", c130 + "d", 131}}},
      {"CursorInsideTheLine",
       {{80, e100 + At(30), e100, 30}, {40, "", e100, 30}, {40, "QQ", qe, 32}, {120, "", qe, 32}}},
      // Written again from the start, the rows run on into each other.
      {"InsertedTextRunsOnOverRowEnds",
       {{80, std::string(70, 'f') + "{Home}{Ins}" + std::string(20, 'g'), gf, 20},
        {35, "", gf, 20},
        {80, "", gf, 20}}},
      // The cursor past a full row stands at the start of the next.
      {"PromptAndLineFillTheNewWidth",
       {{80, h15, h15, 15}, {40, "", h15, 15}, {40, "i", h15 + "i", 16}, {20, "", h15 + "i", 16}}},
      {"AnEmptyLine", {{80, "", "", 0}, {100, "", "", 0}, {100, "jk", "jk", 2}, {30, "", "jk", 2}}},
      // The reply before was written over its row's end and then shortened:
      // its row runs on into the prompt's, and a terminal that rewraps lays
      // the prompt out after the cells that reply left.
      {"AfterAReplyThatRunsOnIntoThePrompt",
       {{80, "abc", "abc", 3},
        {50, "", "abc", 3},
        {50, "de", "abcde", 5},
        {80, "", "abcde", 5},
        {33, "", "abcde", 5}},
       std::string(30, 'q') + "{Home}{Ins}" + std::string(10, 'r') +
           "{End}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}",
       previous + "     ",
       true},
  };
}

TEST(LineEchoResizeTest, AfterEachWidthTheScreenShowsExactlyThePromptAndTheLine) {
  for (const ResizeScenario& scenario : ResizeScenarios()) {
    SCOPED_TRACE(scenario.name);
    ResizedLine typed(scenario);
    for (const ResizeStep& step : scenario.steps) {
      SCOPED_TRACE(::testing::Message() << "at " << step.columns << " columns, keys " << step.keys);
      typed.Step(step);
      typed.ExpectShown(step);
    }
  }
}

// A narrowing that moves the prompt's first row into the terminal's
// scrollback: the prompt and the line are written again from the screen's
// top row. (The scrollback keeps the rows it was given.)
TEST(LineEchoResizeTest, APromptNarrowedOffTheScreenIsWrittenAgainFromTheTopRow) {
  const std::string full(255, 's');
  const ResizeScenario scenario{"NarrowedOffTheScreen",
                                {{80, full, full, 255}, {12, "", full, 255}, {12, "{Esc}ok", "ok", 2}}};
  ResizedLine typed(scenario);
  for (const ResizeStep& step : scenario.steps) {
    SCOPED_TRACE(::testing::Message() << "at " << step.columns << " columns, keys " << step.keys);
    typed.Step(step);
    if (step.columns == 12) typed.ExpectScreenFromTop(step);
  }
}

// The same width again (only the height changed): nothing is written.
TEST(LineEchoResizeTest, AtTheSameWidthNothingIsWritten) {
  test::PtyCapture capture(80, kResizeRows);
  capture.port().Put(test::prompt::kBaseX);
  LineEcho echo(capture.port());
  LineEditor editor;
  TypeKeys(std::string(100, 'a') + "{Left}", editor, echo);
  EXPECT_FALSE(capture.Update().empty());
  echo.Redraw(editor.lineText(), editor.cursor());
  EXPECT_EQ(capture.Update(), "");
}

// What each edit tells the echo: the first index that changed and the
// length the line had, so that it redraws from there and blanks the rest.
TEST(LineEditorTest, EachEditNamesWhereTheLineChanged) {
  struct Edit {
    const char* typed;
    std::size_t cursor;
    Key key;
    std::size_t firstChanged;
    std::size_t previousLength;
  };
  constexpr std::size_t kNothing = EditOutcome::kNothingChanged;
  const Edit edits[] = {
      {"abc", 2, K(KeyKind::Backspace), 1, 3},     {"abc", 0, K(KeyKind::Backspace), 0, 3},
      {"", 0, K(KeyKind::Backspace), kNothing, 0}, {"abc", 1, K(KeyKind::Delete), 1, 3},
      {"abc", 3, K(KeyKind::Delete), kNothing, 3}, {"hello", 3, K(KeyKind::Escape), 0, 5},
      {"hello", 2, K(KeyKind::EraseToEnd), 2, 5},  {"abc", 1, Key::Char('X'), 1, 3},
      {"abc", 3, K(KeyKind::Right), 3, 3},         {"abc", 1, K(KeyKind::Left), kNothing, 3},
      {"abc", 1, K(KeyKind::Up), kNothing, 3},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(::testing::Message()
                 << "\"" << e.typed << "\" at " << e.cursor << ", key " << static_cast<int>(e.key.kind));
    LineEditor editor;
    for (const char* c = e.typed; *c != '\0'; ++c) editor.Apply(Key::Char(static_cast<uint8_t>(*c)));
    editor.Apply(K(KeyKind::Home));
    for (std::size_t i = 0; i < e.cursor; ++i) editor.Apply(K(KeyKind::Right));
    const EditOutcome outcome = editor.Apply(e.key);
    EXPECT_EQ(outcome.firstChanged, e.firstChanged);
    EXPECT_EQ(outcome.previousLength, e.previousLength);
  }
  LineEditor full;
  for (int i = 0; i < 255; ++i) full.Apply(Key::Char('a'));
  EXPECT_EQ(full.Apply(Key::Char('b')).firstChanged, kNothing);
}

LineEditor InInsertModeAt1() {
  LineEditor editor;
  for (char c : std::string("abc")) editor.Apply(Key::Char(static_cast<uint8_t>(c)));
  editor.Apply(K(KeyKind::Home));
  editor.Apply(K(KeyKind::Right));
  editor.Apply(K(KeyKind::Insert));
  return editor;
}

TEST(LineEditorTest, ExactlyTheListedKeysSwitchInsertModeOff) {
  // clang-format off
  const std::vector<KeyKind> switchOff = {
      KeyKind::Enter,     KeyKind::Left,       KeyKind::Right,  KeyKind::Home,
      KeyKind::End,       KeyKind::WordLeft,   KeyKind::WordRight, KeyKind::EraseToEnd,
      KeyKind::Escape,    KeyKind::LineFeed,   KeyKind::Break};
  const std::vector<KeyKind> keepIt = {KeyKind::Backspace, KeyKind::Delete, KeyKind::Tab,
                                       KeyKind::CtrlT,     KeyKind::Function, KeyKind::Up};
  // clang-format on
  for (KeyKind kind : switchOff) {
    LineEditor editor = InInsertModeAt1();
    editor.Apply(K(kind));
    EXPECT_FALSE(editor.insertMode()) << static_cast<int>(kind);
  }
  for (KeyKind kind : keepIt) {
    LineEditor editor = InInsertModeAt1();
    editor.Apply(K(kind));
    EXPECT_TRUE(editor.insertMode()) << static_cast<int>(kind);
  }
}

TEST(LineEditorTest, EnterEndsTheLineAndBreakAsksToEndTheRun) {
  LineEditor editor = InInsertModeAt1();
  EXPECT_TRUE(editor.Apply(K(KeyKind::Break)).breakKey);
  EXPECT_EQ(editor.lineText(), "abc");
  EXPECT_FALSE(editor.lineDone());
  editor.Apply(K(KeyKind::Enter));
  EXPECT_TRUE(editor.lineDone());
  EXPECT_EQ(editor.lineText(), "abc");
}

// On a terminal 127 is the erase character; as a key of its own (redirected
// input) it is a character like the control bytes and the bytes above 127.
TEST(LineEditorTest, ControlBytesAndHighBytesAreCharacters) {
  LineEditor editor;
  for (uint8_t byte : {uint8_t{1}, uint8_t{127}, uint8_t{200}, uint8_t{255}}) editor.Apply(Key::Char(byte));
  EXPECT_EQ(editor.lineText(), "\x01\x7f\xc8\xff");
}

}  // namespace
}  // namespace varlok
