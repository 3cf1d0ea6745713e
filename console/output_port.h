#pragma once
// One buffered output descriptor and, on a terminal, its output position.
//
// On a terminal each byte is shown as its code page 437 glyph and the column
// is followed: after the last column the position is column 1 of the next
// row. A terminal leaves its cursor on the last column until the next
// character arrives; PlaceWrappedCursor moves it to where the position says before the
// cursor is moved or shown. A redirected output gets the bytes as they are.
//
// A terminal's rows are followed too (WrappedRows), so that after a resize
// the port knows where the terminal, rewrapping them, has put the line being
// written and the cursor.

#include <string>
#include <string_view>

#include "console/wrapped_rows.h"

namespace varlok {

class OutputPort {
 public:
  OutputPort(int fd, bool terminal);

  int fd() const { return fd_; }
  bool terminal() const { return terminal_; }
  int column() const { return column_; }  // 0-based
  int width() const { return width_; }
  // Takes the terminal's width again; when it changed, the terminal has
  // rewrapped its rows, and the position follows. Whether it changed.
  bool RefreshWidth();

  // 8-bit text at the output position.
  void Put(std::string_view text);
  // A line end: CR LF; on a terminal the next output is at column 1 below.
  void EndLine();
  // A control sequence that does not move the output position (bell, clear).
  void Control(std::string_view sequence);
  // An empty screen, the position at column 1 of the row (terminal only).
  void ClearScreen(int row);
  // The position (and the cursor) rows up or down and to a column; terminal only.
  void MoveCursor(int rowDelta, int column);
  void PlaceWrappedCursor();
  // The position back where the current line began, as the terminal now
  // shows it, and the screen erased from there; terminal only.
  void EraseFromLineStart();
  // The text put since the current line began, as long as the position
  // has not been moved back over it; for writing the line again.
  const std::string& lineText() const { return lineText_; }
  void Flush();

 private:
  void StartLine();

  int fd_;
  bool terminal_;
  int width_;
  int column_ = 0;
  bool pendingWrap_ = false;  // the cursor waits on the last column
  std::string pending_;
  WrappedRows rows_;
  std::string lineText_;
  bool lineTextWhole_ = true;
};

}  // namespace varlok
