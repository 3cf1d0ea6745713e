#include "console/output_port.h"

#include "console/code_page_437.h"
#include "platform/descriptor_io.h"
#include "platform/window_size.h"

namespace varlok {

namespace {
constexpr int kRedirectedWidth = 80;
}

OutputPort::OutputPort(int fd, bool terminal)
    : fd_(fd), terminal_(terminal), width_(terminal ? TerminalWidth(fd) : kRedirectedWidth) {}

bool OutputPort::RefreshWidth() {
  if (!terminal_) return false;
  const int width = TerminalWidth(fd_);
  if (width == width_) return false;
  const int column = rows_.Rewrap(pendingWrap_ ? width_ : column_, width_, width);
  width_ = width;
  pendingWrap_ = column == width_;
  column_ = pendingWrap_ ? 0 : column;
  return true;
}

void OutputPort::Put(std::string_view text) {
  if (!terminal_) {
    pending_.append(text);
    return;
  }
  if (lineTextWhole_) lineText_.append(text);
  for (char c : text) {
    // The terminal moves on to the next row only when this character comes.
    if (pendingWrap_) rows_.RunOn();
    rows_.Written(column_);
    pending_.append(Cp437Glyph(static_cast<uint8_t>(c)));
    pendingWrap_ = false;
    if (++column_ == width_) {
      column_ = 0;
      pendingWrap_ = true;
    }
  }
}

void OutputPort::EndLine() {
  PlaceWrappedCursor();
  pending_.append("\r\n");
  column_ = 0;
  if (!terminal_) return;
  rows_.MoveRows(1);
  StartLine();
}

void OutputPort::StartLine() {
  rows_.StartLine(column_);
  lineText_.clear();
  lineTextWhole_ = true;
}

void OutputPort::Control(std::string_view sequence) { pending_.append(sequence); }

void OutputPort::ClearScreen(int row) {
  pending_.append("\x1b[H\x1b[2J\x1b[" + std::to_string(row) + ";1H");
  column_ = 0;
  pendingWrap_ = false;
  rows_.Clear();
  StartLine();
}

void OutputPort::MoveCursor(int rowDelta, int column) {
  PlaceWrappedCursor();
  if (rowDelta < 0) pending_.append("\x1b[" + std::to_string(-rowDelta) + "A");
  if (rowDelta > 0) pending_.append("\x1b[" + std::to_string(rowDelta) + "B");
  rows_.MoveRows(rowDelta);
  if (column != column_) {
    pending_.push_back('\r');
    if (column > 0) pending_.append("\x1b[" + std::to_string(column) + "C");
    column_ = column;
  }
  lineTextWhole_ = false;
}

void OutputPort::PlaceWrappedCursor() {
  if (!pendingWrap_) return;
  pending_.append("\r\n");
  pendingWrap_ = false;
  rows_.MoveRows(1);
}

void OutputPort::EraseFromLineStart() {
  // From the terminal's cursor, which may wait past the last column: the
  // moves below do not depend on where exactly it waits.
  const WrappedRows::Position start = rows_.lineStart();
  const int up = rows_.cursorRow() - start.row;
  if (up > 0) pending_.append("\x1b[" + std::to_string(up) + "A");
  if (up < 0) pending_.append("\x1b[" + std::to_string(-up) + "B");
  pending_.push_back('\r');
  rows_.MoveRows(-up);
  if (start.column > 0) {
    pending_.append("\x1b[" + std::to_string(start.column) + "C\x1b[J");
    rows_.EraseBelow(start.column);
  } else {
    // An erase from the top left corner makes tmux move the whole screen
    // into its scrollback first, and a later widening brings it back; a
    // blank in the row's first cell and an erase after it leave no copy.
    pending_.append(" \x1b[J\r");
    rows_.EraseBelow(0);
    rows_.Written(0);
  }
  column_ = start.column;
  pendingWrap_ = false;
  lineText_.clear();
  lineTextWhole_ = true;
}

void OutputPort::Flush() {
  if (pending_.empty()) return;
  WriteAll(fd_, pending_);
  pending_.clear();
}

}  // namespace varlok
