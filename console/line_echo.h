#pragma once
// The reply line on the screen. It starts at the output position (right
// after the prompt) and may run over several rows of the terminal; after
// every edit the changed part is rewritten, blanks cover what moved away
// from the end, and the cursor is put on the editor's cursor.

#include <cstddef>
#include <string_view>

#include "console/output_port.h"

namespace varlok {

class LineEcho {
 public:
  // The line starts at the screen's output position; the cursor is put there.
  explicit LineEcho(OutputPort& screen);

  // Brings the screen up to date after an edit: text is the line now,
  // firstChanged the first index that differs (or EditOutcome::kNothingChanged),
  // previousLength the line's length before.
  void Show(std::string_view text, std::size_t firstChanged, std::size_t previousLength, std::size_t cursor);
  // Puts the cursor on an index of the line.
  void MoveTo(std::size_t index);
  // The cursor past the text, then a line end.
  void EndLine(std::size_t length);

 private:
  int Row(std::size_t index) const;
  int Column(std::size_t index) const;

  OutputPort& screen_;
  std::size_t origin_;       // the column of index 0
  std::size_t shownAt_ = 0;  // the index the output position stands on
};

}  // namespace varlok
