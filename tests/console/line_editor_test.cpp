#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varlok {
namespace {

Key K(KeyKind kind) { return Key::Of(kind); }

// Types the text as character keys; returns whether any was refused.
bool Type(LineEditor& editor, const std::string& text) {
  bool beeped = false;
  for (char c : text) beeped |= editor.Apply(Key::Char(static_cast<uint8_t>(c))).beep;
  return beeped;
}

LineEditor EditorWith(const std::string& text, std::size_t cursor) {
  LineEditor editor;
  Type(editor, text);
  editor.Apply(K(KeyKind::Home));
  for (std::size_t i = 0; i < cursor; ++i) editor.Apply(K(KeyKind::Right));
  return editor;
}

TEST(LineEditorTest, OverwritesByDefaultAndInsertsAfterIns) {
  LineEditor overwrite = EditorWith("abc", 1);
  Type(overwrite, "XY");
  EXPECT_EQ(overwrite.lineText(), "aXY");
  Type(overwrite, "Z");  // at the end overwrite appends
  EXPECT_EQ(overwrite.lineText(), "aXYZ");
  EXPECT_EQ(overwrite.cursor(), 4u);

  LineEditor insert = EditorWith("abc", 1);
  insert.Apply(K(KeyKind::Insert));
  EXPECT_TRUE(insert.insertMode());
  Type(insert, "XY");
  EXPECT_EQ(insert.lineText(), "aXYbc");
  EXPECT_EQ(insert.cursor(), 3u);
  insert.Apply(K(KeyKind::Insert));
  Type(insert, "Q");
  EXPECT_EQ(insert.lineText(), "aXYQc");
}

TEST(LineEditorTest, BackspaceDeletesLeftOfTheCursorOrUnderItAtTheStart) {
  LineEditor middle = EditorWith("abc", 2);
  EditOutcome outcome = middle.Apply(K(KeyKind::Backspace));
  EXPECT_EQ(middle.lineText(), "ac");
  EXPECT_EQ(middle.cursor(), 1u);
  EXPECT_EQ(outcome.firstChanged, 1u);
  EXPECT_EQ(outcome.previousLength, 3u);

  LineEditor start = EditorWith("abc", 0);
  start.Apply(K(KeyKind::Backspace));
  EXPECT_EQ(start.lineText(), "bc");
  EXPECT_EQ(start.cursor(), 0u);

  LineEditor empty;
  EXPECT_EQ(empty.Apply(K(KeyKind::Backspace)).firstChanged, EditOutcome::kNothingChanged);
}

TEST(LineEditorTest, DeleteRemovesUnderTheCursorAndNothingAtTheEnd) {
  LineEditor editor = EditorWith("abc", 1);
  editor.Apply(K(KeyKind::Delete));
  EXPECT_EQ(editor.lineText(), "ac");
  EXPECT_EQ(editor.cursor(), 1u);
  editor.Apply(K(KeyKind::End));
  EXPECT_EQ(editor.Apply(K(KeyKind::Delete)).firstChanged, EditOutcome::kNothingChanged);
  EXPECT_EQ(editor.lineText(), "ac");
}

TEST(LineEditorTest, TabPutsBlanksUpToTheNextMultipleOfEight) {
  LineEditor atThree = EditorWith("abc", 3);
  atThree.Apply(K(KeyKind::Tab));
  EXPECT_EQ(atThree.lineText(), "abc     ");
  EXPECT_EQ(atThree.cursor(), 8u);

  LineEditor atEight = EditorWith("abcdefgh", 8);
  atEight.Apply(K(KeyKind::Tab));
  EXPECT_EQ(atEight.lineText(), std::string("abcdefgh") + std::string(8, ' '));
  EXPECT_EQ(atEight.cursor(), 16u);

  // The blanks are typed blanks: in overwrite mode they replace characters.
  LineEditor overwrite = EditorWith("abcdefghij", 2);
  overwrite.Apply(K(KeyKind::Tab));
  EXPECT_EQ(overwrite.lineText(), "ab      ij");
}

TEST(LineEditorTest, RightArrowAtTheEndAppendsABlank) {
  LineEditor editor = EditorWith("ab", 2);
  editor.Apply(K(KeyKind::Right));
  EXPECT_EQ(editor.lineText(), "ab ");
  EXPECT_EQ(editor.cursor(), 3u);
}

TEST(LineEditorTest, TheLineHoldsAtMost255Characters) {
  LineEditor editor;
  EXPECT_FALSE(Type(editor, std::string(255, 'a')));
  EditOutcome refused = editor.Apply(Key::Char('b'));
  EXPECT_TRUE(refused.beep);
  EXPECT_EQ(refused.firstChanged, EditOutcome::kNothingChanged);
  EXPECT_EQ(editor.lineText(), std::string(255, 'a'));
  EXPECT_TRUE(editor.Apply(K(KeyKind::Right)).beep);  // the appended blank is refused too
  EXPECT_EQ(editor.lineText().size(), 255u);

  // Overwriting inside a full line is no growth.
  editor.Apply(K(KeyKind::Home));
  EXPECT_FALSE(editor.Apply(Key::Char('b')).beep);
  EXPECT_EQ(editor.lineText()[0], 'b');

  // A Tab stops at the limit with a beep.
  LineEditor tab;
  Type(tab, std::string(250, 'a'));
  EXPECT_TRUE(tab.Apply(K(KeyKind::Tab)).beep);
  EXPECT_EQ(tab.lineText(), std::string(250, 'a') + std::string(5, ' '));
}

TEST(LineEditorTest, EscErasesTheLineAndCtrlEndTheRestOfIt) {
  LineEditor esc = EditorWith("hello", 3);
  EditOutcome erased = esc.Apply(K(KeyKind::Escape));
  EXPECT_EQ(esc.lineText(), "");
  EXPECT_EQ(esc.cursor(), 0u);
  EXPECT_EQ(erased.firstChanged, 0u);
  EXPECT_EQ(erased.previousLength, 5u);

  LineEditor toEnd = EditorWith("hello", 2);
  toEnd.Apply(K(KeyKind::EraseToEnd));
  EXPECT_EQ(toEnd.lineText(), "he");
  EXPECT_EQ(toEnd.cursor(), 2u);
}

struct WordMove {
  std::size_t from;
  KeyKind key;
  std::size_t to;
};

TEST(LineEditorTest, WordMovesStopOnWordStarts) {
  //                     0123456789012345678
  const std::string line = "ab, cd-ef  gh";
  const std::vector<WordMove> moves = {
      {13, KeyKind::WordLeft, 11},  {11, KeyKind::WordLeft, 7}, {8, KeyKind::WordLeft, 7},
      {7, KeyKind::WordLeft, 4},    {4, KeyKind::WordLeft, 0},  {0, KeyKind::WordLeft, 0},
      {0, KeyKind::WordRight, 4},   {1, KeyKind::WordRight, 4}, {2, KeyKind::WordRight, 4},
      {4, KeyKind::WordRight, 7},   {7, KeyKind::WordRight, 11}, {11, KeyKind::WordRight, 13},
  };
  for (const WordMove& move : moves) {
    LineEditor editor = EditorWith(line, move.from);
    editor.Apply(K(move.key));
    EXPECT_EQ(editor.cursor(), move.to) << "from " << move.from;
  }
}

TEST(LineEditorTest, CursorKeysStopAtTheEnds) {
  LineEditor editor = EditorWith("abc", 0);
  editor.Apply(K(KeyKind::Left));
  EXPECT_EQ(editor.cursor(), 0u);
  editor.Apply(K(KeyKind::End));
  EXPECT_EQ(editor.cursor(), 3u);
  editor.Apply(K(KeyKind::Left));
  EXPECT_EQ(editor.cursor(), 2u);
  editor.Apply(K(KeyKind::Home));
  EXPECT_EQ(editor.cursor(), 0u);
  EXPECT_EQ(editor.lineText(), "abc");
}

TEST(LineEditorTest, ExactlyTheListedKeysSwitchInsertModeOff) {
  const std::vector<KeyKind> switchOff = {
      KeyKind::Enter,     KeyKind::Left,       KeyKind::Right,  KeyKind::Home,
      KeyKind::End,       KeyKind::WordLeft,   KeyKind::WordRight, KeyKind::EraseToEnd,
      KeyKind::Escape,    KeyKind::LineFeed,   KeyKind::Break};
  const std::vector<KeyKind> keepIt = {KeyKind::Backspace, KeyKind::Delete, KeyKind::Tab,
                                       KeyKind::CtrlT,     KeyKind::Function, KeyKind::Up};
  for (KeyKind kind : switchOff) {
    LineEditor editor = EditorWith("abc", 1);
    editor.Apply(K(KeyKind::Insert));
    editor.Apply(K(kind));
    EXPECT_FALSE(editor.insertMode()) << static_cast<int>(kind);
  }
  for (KeyKind kind : keepIt) {
    LineEditor editor = EditorWith("abc", 1);
    editor.Apply(K(KeyKind::Insert));
    editor.Apply(K(kind));
    EXPECT_TRUE(editor.insertMode()) << static_cast<int>(kind);
  }
}

TEST(LineEditorTest, SpecialKeysBeepAndLeaveTheLine) {
  for (KeyKind kind : {KeyKind::Up, KeyKind::Down, KeyKind::CtrlHome, KeyKind::CtrlPageDown,
                       KeyKind::PageUp, KeyKind::OtherSpecial}) {
    LineEditor editor = EditorWith("abc", 1);
    EditOutcome outcome = editor.Apply(K(kind));
    EXPECT_TRUE(outcome.beep) << static_cast<int>(kind);
    EXPECT_EQ(editor.lineText(), "abc");
    EXPECT_EQ(editor.cursor(), 1u);
  }
  for (KeyKind kind : {KeyKind::Function, KeyKind::CtrlT, KeyKind::LineFeed}) {
    LineEditor editor = EditorWith("abc", 1);
    EditOutcome outcome = editor.Apply(K(kind));
    EXPECT_FALSE(outcome.beep) << static_cast<int>(kind);
    EXPECT_EQ(editor.lineText(), "abc");
    EXPECT_EQ(editor.cursor(), 1u);
    EXPECT_FALSE(editor.lineDone());
  }
}

TEST(LineEditorTest, EnterEndsTheLineAndBreakAsksToEndTheRun) {
  LineEditor editor = EditorWith("abc", 1);
  EXPECT_TRUE(editor.Apply(K(KeyKind::Break)).breakKey);
  EXPECT_EQ(editor.lineText(), "abc");
  editor.Apply(K(KeyKind::Enter));
  EXPECT_TRUE(editor.lineDone());
}

TEST(LineEditorTest, ControlBytesAndHighBytesAreCharacters) {
  LineEditor editor;
  for (uint8_t byte : {uint8_t{1}, uint8_t{127}, uint8_t{200}, uint8_t{255}}) editor.Apply(Key::Char(byte));
  EXPECT_EQ(editor.lineText(), "\x01\x7f\xc8\xff");
}

}  // namespace
}  // namespace varlok
