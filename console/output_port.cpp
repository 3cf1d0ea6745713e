#include "console/output_port.h"

#include "console/code_page_437.h"
#include "console/fd_io.h"
#include "console/terminal.h"

namespace varlok {

namespace {
constexpr int kRedirectedWidth = 80;
}

OutputPort::OutputPort(int fd, bool terminal)
    : fd_(fd), terminal_(terminal), width_(terminal ? TerminalWidth(fd) : kRedirectedWidth) {}

void OutputPort::RefreshWidth() {
  if (terminal_) width_ = TerminalWidth(fd_);
  if (column_ >= width_) column_ = 0;
}

void OutputPort::Put(std::string_view text) {
  if (!terminal_) {
    pending_.append(text);
    return;
  }
  for (char c : text) {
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
}

void OutputPort::Control(std::string_view sequence) { pending_.append(sequence); }

void OutputPort::ClearScreen(int row) {
  pending_.append("\x1b[H\x1b[2J\x1b[" + std::to_string(row) + ";1H");
  column_ = 0;
  pendingWrap_ = false;
}

void OutputPort::MoveCursor(int rowDelta, int column) {
  PlaceWrappedCursor();
  if (rowDelta < 0) pending_.append("\x1b[" + std::to_string(-rowDelta) + "A");
  if (rowDelta > 0) pending_.append("\x1b[" + std::to_string(rowDelta) + "B");
  if (column != column_) {
    pending_.push_back('\r');
    if (column > 0) pending_.append("\x1b[" + std::to_string(column) + "C");
    column_ = column;
  }
}

void OutputPort::PlaceWrappedCursor() {
  if (!pendingWrap_) return;
  pending_.append("\r\n");
  pendingWrap_ = false;
}

void OutputPort::Flush() {
  if (pending_.empty()) return;
  WriteAll(fd_, pending_);
  pending_.clear();
}

}  // namespace varlok
