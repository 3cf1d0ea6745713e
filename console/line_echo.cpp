#include "console/line_echo.h"

#include "console/line_editor.h"

namespace varlok {

LineEcho::LineEcho(OutputPort& screen) : screen_(screen), lead_(screen.lineText()) {
  StartAtOutputPosition();
}

void LineEcho::StartAtOutputPosition() {
  // A prompt that filled its row: the cursor goes to the next one, where the
  // line's first character will stand, before any key.
  screen_.PlaceWrappedCursor();
  origin_ = static_cast<std::size_t>(screen_.column());
  shownAt_ = 0;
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

// By now the terminal has rewrapped its rows. One that rewraps (tmux, most
// terminal emulators) joins the rows the text ran on from, keeps apart those
// ended by a line end or by typing up to the last column, and keeps the
// cursor on its character. The port follows those rules, so the redraw
// starts on the prompt's first character where the terminal now shows it,
// erases everything below and writes the prompt and the line at the new
// width. It starts at the prompt, not at the line, because the prompt's rows
// are rewrapped too and the line may begin on the prompt's last row. Counted
// back from the cursor by the old layout, or by the line's length alone, the
// start misses the prompt by rows whenever the line's rows were ended by
// typing, and rows of the old layout stay above the redraw. (A terminal that
// keeps its rows on a resize, as xterm does, loses rows above the prompt on a
// narrowing and keeps old rows above it on a widening.)
void LineEcho::Redraw(std::string_view text, std::size_t cursor) {
  if (!screen_.RefreshWidth()) return;
  screen_.EraseFromLineStart();
  screen_.Put(lead_);
  StartAtOutputPosition();
  screen_.Put(text);
  shownAt_ = text.size();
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
