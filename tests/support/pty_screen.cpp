/*
 * Interprets terminal output byte by byte and keeps the resulting rows, cursor and scrollback.
 * Feed passes each byte through a small state machine that gathers escape sequences and UTF-8
 * glyphs; whole glyphs go to Print, finished sequences to Sequence. The state lives in members, so
 * a sequence or glyph may be split between two Feed calls. Print records which rows ran on into
 * the next, and Resize needs that record to join and lay out the text again. Between calls the
 * screen holds rows_ rows of columns_ cells, with the cursor inside them.
 */
#include "support/pty_screen.h"

#include <algorithm>
#include <sstream>

namespace varlok::test {

namespace {

// An empty part counts as 0, so ";5" gives 0 and 5; an empty text gives no numbers.
std::vector<int> Numbers(const std::string& parameters) {
  std::vector<int> numbers;
  std::stringstream stream(parameters);
  std::string part;
  while (std::getline(stream, part, ';')) numbers.push_back(part.empty() ? 0 : std::stoi(part));
  return numbers;
}

// A missing number and a 0 both mean the default, as in terminal sequences: "A" and "0A" each move
// up one row.
int Parameter(const std::vector<int>& numbers, std::size_t index, int fallback) {
  return index < numbers.size() && numbers[index] != 0 ? numbers[index] : fallback;
}

}  // namespace

PtyScreen::PtyScreen(int columns, int rows) : columns_(columns), rows_(rows) {
  lines_.assign(static_cast<std::size_t>(rows), EmptyLine());
}

PtyScreen::Line PtyScreen::EmptyLine() const {
  return Line{std::vector<std::string>(static_cast<std::size_t>(columns_), " "), 0, false};
}

void PtyScreen::Feed(std::string_view bytes) {
  for (char c : bytes) FeedByte(static_cast<unsigned char>(c));
}

void PtyScreen::FeedByte(unsigned char byte) {
  if (state_ == State::Escape) {
    state_ = byte == '[' ? State::Csi : State::Ground;
    parameters_.clear();
    return;
  }
  if (state_ == State::Csi) {
    if (byte >= 0x40 && byte <= 0x7e) {
      state_ = State::Ground;
      Sequence(static_cast<char>(byte), parameters_);
    } else {
      parameters_.push_back(static_cast<char>(byte));
    }
    return;
  }
  if (glyphRemaining_ > 0) {
    glyph_.push_back(static_cast<char>(byte));
    if (--glyphRemaining_ == 0) Print(glyph_);
    return;
  }
  switch (byte) {
    case 0x1b: state_ = State::Escape; return;
    case '\r':
      column_ = 0;
      wrapPending_ = false;
      return;
    case '\n': LineFeed(); return;
    case '\a': ++bells_; return;
    case '\b':
      column_ = std::max(0, column_ - 1);
      wrapPending_ = false;
      return;
    default: break;
  }
  if (byte < 0x20 || byte == 0x7f) return;  // a real terminal would not show it either
  glyph_.assign(1, static_cast<char>(byte));
  // The lead byte tells how many bytes follow: 0xe2 starts a glyph of three, so two more are
  // awaited before Print.
  if (byte >= 0xf0) {
    glyphRemaining_ = 3;
  } else if (byte >= 0xe0) {
    glyphRemaining_ = 2;
  } else if (byte >= 0xc0) {
    glyphRemaining_ = 1;
  } else {
    Print(glyph_);
  }
}

void PtyScreen::Print(const std::string& glyph) {
  if (wrapPending_) {
    // Marked before LineFeed, which may shift the rows so that row_ names another line.
    lines_[static_cast<std::size_t>(row_)].runsOn = true;
    column_ = 0;
    LineFeed();
  }
  Line& line = lines_[static_cast<std::size_t>(row_)];
  line.cells[static_cast<std::size_t>(column_)] = glyph;
  line.used = std::max(line.used, column_ + 1);
  // The wrap waits for the next glyph: on 10 columns the tenth stays at column 9 with the cursor
  // on it, and the eleventh starts the next row.
  if (column_ == columns_ - 1) {
    wrapPending_ = true;
  } else {
    ++column_;
  }
}

void PtyScreen::LineFeed() {
  wrapPending_ = false;
  if (row_ == rows_ - 1) {
    scrollback_.push_back(lines_.front());
    lines_.erase(lines_.begin());
    lines_.push_back(EmptyLine());
  } else {
    ++row_;
  }
}

void PtyScreen::Sequence(char final, const std::string& parameters) {
  // Private sequences are left out before Numbers, where stoi would throw on the ? or >.
  if (!parameters.empty() && (parameters[0] == '?' || parameters[0] == '>')) return;
  std::vector<int> numbers = Numbers(parameters);
  wrapPending_ = false;
  switch (final) {
    case 'A': row_ -= Parameter(numbers, 0, 1); break;
    case 'B': row_ += Parameter(numbers, 0, 1); break;
    case 'C': column_ += Parameter(numbers, 0, 1); break;
    case 'D': column_ -= Parameter(numbers, 0, 1); break;
    case 'G': column_ = Parameter(numbers, 0, 1) - 1; break;
    case 'H':
      row_ = Parameter(numbers, 0, 1) - 1;
      column_ = Parameter(numbers, 1, 1) - 1;
      break;
    case 'J':
      if (Parameter(numbers, 0, 0) == 2 || (row_ == 0 && column_ == 0)) {
        // The whole screen, as tmux clears it: its rows down to the last
        // one written go to the scrollback first.
        std::size_t used = 0;
        // Finds the last written row: with rows 0 and 2 written used is 3, so the blank row
        // between them is kept too.
        for (std::size_t r = 0; r < lines_.size(); ++r) {
          if (lines_[r].used > 0) used = r + 1;
        }
        scrollback_.insert(scrollback_.end(), lines_.begin(),
                           lines_.begin() + static_cast<std::ptrdiff_t>(used));
        lines_.assign(static_cast<std::size_t>(rows_), EmptyLine());
      } else {
        Blank(row_, column_);
        // The rows below are emptied, so no text runs on from here any more; K leaves the mark as
        // it was.
        lines_[static_cast<std::size_t>(row_)].runsOn = false;
        for (int r = row_ + 1; r < rows_; ++r) lines_[static_cast<std::size_t>(r)] = EmptyLine();
      }
      break;
    case 'K': Blank(row_, column_); break;
    default: break;
  }
  Clamp();
}

void PtyScreen::Blank(int row, int fromColumn) {
  Line& line = lines_[static_cast<std::size_t>(row)];
  for (auto cell = line.cells.begin() + fromColumn; cell != line.cells.end(); ++cell) cell->assign(1, ' ');
  // Erasing from column 3 cuts a row of 8 written cells to 3; erasing from column 9 leaves it at
  // 8.
  line.used = std::min(line.used, fromColumn);
}

void PtyScreen::Resize(int columns) {
  std::vector<Line> all = scrollback_;
  all.insert(all.end(), lines_.begin(), lines_.end());
  const std::size_t cursorLine = scrollback_.size() + static_cast<std::size_t>(row_);
  // A pending wrap stands behind the last cell, one further than column_ can tell.
  const int cursorColumn = wrapPending_ ? columns_ : column_;
  const bool cursorPastEnd = cursorColumn >= all[cursorLine].used;

  std::vector<Line> rewrapped;
  std::size_t newCursorLine = 0;
  int newCursorColumn = 0;
  for (std::size_t first = 0; first < all.size();) {
    // One line of joined rows, as its glyphs.
    std::vector<std::string> glyphs;
    std::size_t last = first;
    for (;; ++last) {
      const Line& line = all[last];
      // A row that runs on gives all its cells, blanks included, so that each row before the last
      // counts columns_ glyphs in the offset below.
      const int count = line.runsOn ? columns_ : line.used;
      glyphs.insert(glyphs.end(), line.cells.begin(), line.cells.begin() + count);
      if (!line.runsOn || last + 1 == all.size()) break;
    }
    const std::size_t start = rewrapped.size();
    // Going from 10 columns to 5, a full row joined with one of 3 cells makes 13 glyphs in rows of
    // 5, 5 and 3. The test for 0 gives an empty line its one row.
    for (std::size_t at = 0; at < glyphs.size() || at == 0; at += static_cast<std::size_t>(columns)) {
      Line line{std::vector<std::string>(static_cast<std::size_t>(columns), " "), 0, false};
      for (std::size_t i = at; i < glyphs.size() && i < at + static_cast<std::size_t>(columns); ++i) {
        line.cells[i - at] = glyphs[i];
        line.used = static_cast<int>(i - at) + 1;
      }
      line.runsOn = at + static_cast<std::size_t>(columns) < glyphs.size();
      rewrapped.push_back(line);
    }
    if (cursorLine >= first && cursorLine <= last) {
      std::size_t offset =
          (cursorLine - first) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(cursorColumn);
      if (cursorPastEnd || offset >= glyphs.size()) {
        newCursorLine = rewrapped.size() - 1;
        newCursorColumn =
            static_cast<int>(glyphs.size() - (newCursorLine - start) * static_cast<std::size_t>(columns));
      } else {
        // In that example the cursor at column 2 of the second row has offset 12 and lands in the
        // third new row, column 2.
        newCursorLine = start + offset / static_cast<std::size_t>(columns);
        newCursorColumn = static_cast<int>(offset % static_cast<std::size_t>(columns));
      }
    }
    first = last + 1;
  }

  columns_ = columns;
  const std::size_t rows = static_cast<std::size_t>(rows_);
  while (rewrapped.size() < rows) rewrapped.push_back(EmptyLine());
  // Short text was padded below and stays at the top; 30 rows on a screen of 24 send the first 6
  // to the scrollback.
  const std::size_t above = rewrapped.size() - rows;
  scrollback_.assign(rewrapped.begin(), rewrapped.begin() + static_cast<std::ptrdiff_t>(above));
  lines_.assign(rewrapped.begin() + static_cast<std::ptrdiff_t>(above), rewrapped.end());
  if (newCursorLine < above) {
    row_ = 0;
    column_ = 0;
    wrapPending_ = false;
    return;
  }
  row_ = static_cast<int>(newCursorLine - above);
  // The end of a full row is the pending wrap again, since column_ must stay below columns_.
  wrapPending_ = newCursorColumn == columns_;
  column_ = wrapPending_ ? columns_ - 1 : newCursorColumn;
}

void PtyScreen::Clamp() {
  row_ = std::clamp(row_, 0, rows_ - 1);
  column_ = std::clamp(column_, 0, columns_ - 1);
}

std::string PtyScreen::Text() const {
  std::string text;
  for (int row = 0; row < rows_; ++row) {
    if (row < 10) text += ' ';
    text.append(std::to_string(row)).append("|").append(Row(row)).append("\n");
  }
  return text.append("cursor at row ")
      .append(std::to_string(row_))
      .append(", column ")
      .append(std::to_string(column_));
}

std::string PtyScreen::Text(const Line& line) {
  std::vector<std::string> cells = line.cells;
  while (!cells.empty() && cells.back() == " ") cells.pop_back();
  std::string text;
  for (const std::string& glyph : cells) text += glyph;
  return text;
}

std::string PtyScreen::Row(int row) const { return Text(lines_.at(static_cast<std::size_t>(row))); }

std::vector<std::string> PtyScreen::Scrollback() const {
  std::vector<std::string> rows;
  for (const Line& line : scrollback_) rows.push_back(Text(line));
  return rows;
}

}  // namespace varlok::test
