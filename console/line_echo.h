#pragma once
// The reply line on the screen. It starts at the output position (right
// after the prompt) and may run over several rows of the terminal; after
// every edit the changed part is rewritten, blanks cover what moved away
// from the end, and the cursor is put on the editor's cursor. After a resize
// of the terminal the prompt and the line are written again at the new width.

#include <cstddef>
#include <string>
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
  // After the terminal may have changed its size: at a new width, the text
  // before the line on its row (the prompt) and the line are written again
  // from where the terminal now shows the prompt, with the cursor on the
  // editor's cursor. Nothing at the same width.
  void Redraw(std::string_view text, std::size_t cursor);
  // Puts the cursor on an index of the line.
  void MoveTo(std::size_t index);
  // The cursor past the text, then a line end.
  void EndLine(std::size_t length);

 private:
  int Row(std::size_t index) const;
  int Column(std::size_t index) const;
  void StartAtOutputPosition();

  OutputPort& screen_;
  std::string lead_;         // what the line's row held before the line: the prompt
  std::size_t origin_ = 0;   // the column of index 0
  std::size_t shownAt_ = 0;  // the index the output position stands on
};

}  // namespace varlok
