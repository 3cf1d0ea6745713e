#pragma once
// A small model of a terminal screen, fed with what a program writes to a
// pseudo-terminal: UTF-8 glyphs, CR, LF, bell, the cursor movements CUU,
// CUD, CUF, CUB, CHA and CUP, ED and EL, and the terminal's deferred wrap at
// the last column. Other sequences are ignored.

#include <string>
#include <string_view>
#include <vector>

namespace varlok::test {

class PtyScreen {
 public:
  PtyScreen(int columns, int rows);

  void Feed(std::string_view bytes);

  // The row's glyphs as UTF-8, trailing blanks removed (rows counted from 0).
  std::string Row(int row) const;
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int bells() const { return bells_; }
  // Every row, numbered, and the cursor: for failure messages.
  std::string Text() const;

 private:
  void FeedByte(unsigned char byte);
  void Print(const std::string& glyph);
  void LineFeed();
  void Sequence(char final, const std::string& parameters);
  void Blank(int row, int fromColumn);  // blanks from the column to the end of the row
  void Clamp();

  int columns_;
  int rows_;
  std::vector<std::vector<std::string>> cells_;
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
