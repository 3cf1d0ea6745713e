#pragma once
// The rows a terminal shows of what one port wrote, as far as the terminal's
// rewrapping on a resize goes.
//
// A terminal that rewraps (tmux, and most terminal emulators) joins a row to
// the next when the text ran on over the row's end, and lays each run of
// joined rows out again at the new width; a line end, or a CR LF when the row
// was just full, keeps two rows apart. Its cursor stays on its character, or
// goes to the end of its run of rows when it stood past the row's last
// written cell. Erasing to the end of the screen cuts the runs there.
//
//   width 10, "abcdefghijklm" written on:   abcdefghij   rewrapped   abcdef
//                                           klm          to 6:       ghijkl
//                                                                    m
//
// Rows count from the first row of the run that the current line starts in
// (rows of earlier runs are forgotten); columns from 0, the width itself
// meaning past the last column.

#include <vector>

namespace varlok {

class WrappedRows {
 public:
  struct Position {
    int row = 0;
    int column = 0;
  };

  // An empty screen; the cursor and the line start on its first row.
  void Clear();
  // A character written on the cursor's row at the column.
  void Written(int column);
  // The text ran on over the row's end: the row joins the next, the cursor goes down to it.
  void RunOn();
  // The cursor moved down (a line feed) or up by rows.
  void MoveRows(int rows);
  // Erased from the column of the cursor's row to the end of the screen.
  void EraseBelow(int column);
  // A new line starts at the column of the cursor's row.
  void StartLine(int column);

  int cursorRow() const { return cursorRow_; }
  Position lineStart() const { return lineStart_; }

  // The terminal has laid its rows out again at newWidth: the rows, the
  // cursor and the line start as it now shows them. Gives the cursor's new
  // column (newWidth when it now waits past the last column).
  int Rewrap(int cursorColumn, int width, int newWidth);

 private:
  struct Row {
    int used = 0;         // cells written, from the first column
    bool runsOn = false;  // joined to the next row
  };
  Row& CursorRow();

  std::vector<Row> rows_{Row{}};
  int cursorRow_ = 0;
  Position lineStart_;
};

}  // namespace varlok
