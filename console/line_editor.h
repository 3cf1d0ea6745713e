#pragma once
// The reply line and what each key does to it. The editor knows nothing of
// the screen: each key gives an EditOutcome that tells the echo what to
// redraw.
//
//   "abc", cursor 0, overwrite:  'X' -> "Xbc"     insert: 'X' -> "Xabc"
//   "abc", cursor 0:  Backspace -> "bc" (at the start it deletes under the cursor)
//   cursor 3:  Tab -> 5 blanks, cursor 8;   cursor 8:  Tab -> 8 blanks
//   cursor at the end:  Right -> a blank appended, like a typed blank

#include <cstddef>
#include <string>

#include "console/key.h"

namespace varlok {

struct EditOutcome {
  static constexpr std::size_t kNothingChanged = static_cast<std::size_t>(-1);
  // The first index of lineText that differs from before, or kNothingChanged.
  std::size_t firstChanged = kNothingChanged;
  // The length of lineText before the key, so the echo can blank what moved away.
  std::size_t previousLength = 0;
  bool beep = false;      // the key was refused or means nothing here
  bool breakKey = false;  // the run is to end
};

class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;

  EditOutcome Apply(Key key);

  const std::string& lineText() const { return lineText_; }
  std::size_t cursor() const { return cursor_; }
  bool insertMode() const { return insertMode_; }
  bool lineDone() const { return lineDone_; }

 private:
  void Type(uint8_t character, EditOutcome& outcome);
  void Erase(std::size_t from, std::size_t count, EditOutcome& outcome);
  void Changed(std::size_t from, EditOutcome& outcome);

  std::string lineText_;
  std::size_t cursor_ = 0;
  bool insertMode_ = false;
  bool lineDone_ = false;
};

// Whether a key switches insertMode off before it acts.
bool EndsInsertMode(KeyKind kind);

}  // namespace varlok
