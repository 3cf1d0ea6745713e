/*
 * Applies one key at a time to a line of text and reports what the screen must redraw. Apply first
 * settles insert mode, then either moves the cursor or hands the edit to Type or Erase. Both
 * report through Changed, so a key that only moves the cursor leaves firstChanged at
 * kNothingChanged. The cursor stays between 0 and the line's length.
 */
#include "console/line_editor.h"

#include <algorithm>

namespace varlok {

namespace {

constexpr std::size_t kTabStop = 8;

// ASCII only: accented letters and other bytes above 127 separate words.
bool IsWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

// Insert is left out because Apply toggles the mode afterwards; clearing it first would make
// Insert always switch it on.
bool EndsInsertMode(KeyKind kind) {
  switch (kind) {
    case KeyKind::Enter:
    case KeyKind::Left:
    case KeyKind::Right:
    case KeyKind::Home:
    case KeyKind::End:
    case KeyKind::WordLeft:
    case KeyKind::WordRight:
    case KeyKind::EraseToEnd:
    case KeyKind::Escape:
    case KeyKind::LineFeed:
    case KeyKind::Break: return true;
    default: return false;
  }
}

EditOutcome LineEditor::Apply(Key key) {
  EditOutcome outcome;
  outcome.previousLength = lineText_.size();
  if (EndsInsertMode(key.kind)) insertMode_ = false;
  const std::size_t length = lineText_.size();

  switch (key.kind) {
    case KeyKind::Character: Type(key.character, outcome); break;
    case KeyKind::Enter: lineDone_ = true; break;
    case KeyKind::Backspace:
      if (cursor_ > 0) {
        --cursor_;
        Erase(cursor_, 1, outcome);
      } else if (length > 0) {
        Erase(0, 1, outcome);
      }
      break;
    case KeyKind::Delete:
      if (cursor_ < length) Erase(cursor_, 1, outcome);
      break;
    case KeyKind::Left:
      if (cursor_ > 0) --cursor_;
      break;
    case KeyKind::Right:
      if (cursor_ < length) {
        ++cursor_;
      } else {
        Type(' ', outcome);
      }
      break;
    case KeyKind::Home: cursor_ = 0; break;
    case KeyKind::End: cursor_ = length; break;
    // Skips separators, then the word: in "ab  cd" the cursor goes from 6 to 4, then to 0.
    case KeyKind::WordLeft:
      while (cursor_ > 0 && !IsWordCharacter(lineText_[cursor_ - 1])) --cursor_;
      while (cursor_ > 0 && IsWordCharacter(lineText_[cursor_ - 1])) --cursor_;
      break;
    case KeyKind::WordRight:
      while (cursor_ < length && IsWordCharacter(lineText_[cursor_])) ++cursor_;
      while (cursor_ < length && !IsWordCharacter(lineText_[cursor_])) ++cursor_;
      break;
    case KeyKind::EraseToEnd: Erase(cursor_, length - cursor_, outcome); break;
    case KeyKind::Escape:
      cursor_ = 0;
      Erase(0, length, outcome);
      break;
    case KeyKind::Insert: insertMode_ = !insertMode_; break;
    case KeyKind::Tab: {
      std::size_t blanks = kTabStop - cursor_ % kTabStop;
      // Stops at the first refused blank: inserting at cursor 3 with 253 characters, two blanks
      // fit and the third beeps.
      for (std::size_t i = 0; i < blanks && !outcome.beep; ++i) Type(' ', outcome);
      break;
    }
    case KeyKind::LineFeed:
    case KeyKind::CtrlT:
    case KeyKind::Function: break;
    case KeyKind::Break: outcome.breakKey = true; break;
    case KeyKind::Up:
    case KeyKind::Down:
    case KeyKind::PageUp:
    case KeyKind::PageDown:
    case KeyKind::CtrlHome:
    case KeyKind::CtrlPageDown:
    case KeyKind::OtherSpecial: outcome.beep = true; break;
  }
  return outcome;
}

void LineEditor::Type(uint8_t character, EditOutcome& outcome) {
  const char c = static_cast<char>(character);
  // Overwriting adds no length, so it still works on a full line.
  if (!insertMode_ && cursor_ < lineText_.size()) {
    lineText_[cursor_] = c;
  } else if (lineText_.size() >= kMaxLength) {
    outcome.beep = true;
    return;
  } else {
    lineText_.insert(lineText_.begin() + static_cast<std::ptrdiff_t>(cursor_), c);
  }
  Changed(cursor_, outcome);
  ++cursor_;
}

void LineEditor::Erase(std::size_t from, std::size_t count, EditOutcome& outcome) {
  // Nothing removed must not count as a change, as with Escape on an empty line.
  if (count == 0) return;
  lineText_.erase(from, count);
  Changed(from, outcome);
}

void LineEditor::Changed(std::size_t from, EditOutcome& outcome) {
  // kNothingChanged is the largest size_t, so any index replaces it; a Tab from 3 reports 3, not
  // 7.
  outcome.firstChanged = std::min(outcome.firstChanged, from);
}

}  // namespace varlok
