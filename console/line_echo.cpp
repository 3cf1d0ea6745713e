#include "console/line_echo.h"

#include <string>

#include "console/line_editor.h"

namespace varlok {

LineEcho::LineEcho(OutputPort& screen) : screen_(screen) {
  // A prompt that filled its row: the cursor goes to the next one, where the
  // line's first character will stand, before any key.
  screen_.PlaceWrappedCursor();
  origin_ = static_cast<std::size_t>(screen_.column());
}

int LineEcho::Row(std::size_t index) const {
  return static_cast<int>((origin_ + index) / static_cast<std::size_t>(screen_.width()));
}

int LineEcho::Column(std::size_t index) const {
  return static_cast<int>((origin_ + index) % static_cast<std::size_t>(screen_.width()));
}

void LineEcho::Show(std::string_view text, std::size_t firstChanged, std::size_t previousLength,
                    std::size_t cursor) {
  if (firstChanged != EditOutcome::kNothingChanged && firstChanged <= text.size()) {
    MoveTo(firstChanged);
    screen_.Put(text.substr(firstChanged));
    shownAt_ = text.size();
    if (previousLength > text.size()) {
      screen_.Put(std::string(previousLength - text.size(), ' '));
      shownAt_ = previousLength;
    }
  }
  MoveTo(cursor);
  screen_.PlaceWrappedCursor();
}

void LineEcho::MoveTo(std::size_t index) {
  if (index == shownAt_) return;
  screen_.MoveCursor(Row(index) - Row(shownAt_), Column(index));
  shownAt_ = index;
}

void LineEcho::EndLine(std::size_t length) {
  MoveTo(length);
  screen_.EndLine();
}

}  // namespace varlok
