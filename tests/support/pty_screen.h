#pragma once
// A small model of a terminal screen, fed with what a program writes to a
// pseudo-terminal: UTF-8 glyphs, CR, LF, bell, the cursor movements CUU,
// CUD, CUF, CUB, CHA and CUP, ED and EL, and the terminal's deferred wrap at
// the last column. Other sequences are ignored. An erase of the whole
// screen, or from its top left corner, moves its written rows to the
// scrollback first, as tmux does.
//
// Resize gives it a new width and rewraps it as tmux does: rows that the
// text ran on from are joined with the next and every such line is laid out
// again (a line end, or CR LF on a full row, keeps rows apart; erasing to the
// end of the screen cuts them); the screen shows the last rows of the lines,
// those above go to its scrollback; the cursor stays on its character, or
// goes to the end of its line when it stood past the row's last written cell,
// or to the top left when its row went to the scrollback.

#include <string>
#include <string_view>
#include <vector>

namespace varlok::test {

class PtyScreen {
 public:
  PtyScreen(int columns, int rows);

  void Feed(std::string_view bytes);
  void Resize(int columns);

  // The row's glyphs as UTF-8, trailing blanks removed (rows counted from 0).
  std::string Row(int row) const;
  int columns() const { return columns_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int bells() const { return bells_; }
  // The rows that went above the screen, the oldest first, as Row gives them.
  std::vector<std::string> Scrollback() const;
  // Every row, numbered, and the cursor: for failure messages.
  std::string Text() const;

 private:
  struct Line {
    std::vector<std::string> cells;
    int used = 0;         // cells written, from the first column
    bool runsOn = false;  // the text ran on from it into the next row
  };

  Line EmptyLine() const;
  static std::string Text(const Line& line);
  void FeedByte(unsigned char byte);
  void Print(const std::string& glyph);
  void LineFeed();
  void Sequence(char final, const std::string& parameters);
  void Blank(int row, int fromColumn);  // blanks from the column to the end of the row
  void Clamp();

  int columns_;
  int rows_;
  std::vector<Line> lines_;
  std::vector<Line> scrollback_;
  int row_ = 0;
  int column_ = 0;
  bool wrapPending_ = false;
  int bells_ = 0;

  enum class State { Ground, Escape, Csi } state_ = State::Ground;
  std::string parameters_;
  std::string glyph_;
  int glyphRemaining_ = 0;
};

}  // namespace varlok::test
