#include "support/pty_screen.h"

#include <algorithm>
#include <sstream>

namespace varlok::test {

namespace {

std::vector<int> Numbers(const std::string& parameters) {
  std::vector<int> numbers;
  std::stringstream stream(parameters);
  std::string part;
  while (std::getline(stream, part, ';')) numbers.push_back(part.empty() ? 0 : std::stoi(part));
  return numbers;
}

int Parameter(const std::vector<int>& numbers, std::size_t index, int fallback) {
  return index < numbers.size() && numbers[index] != 0 ? numbers[index] : fallback;
}

}  // namespace

PtyScreen::PtyScreen(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(rows, std::vector<std::string>(columns, " ")) {}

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
    column_ = 0;
    LineFeed();
  }
  cells_[row_][column_] = glyph;
  if (column_ == columns_ - 1) {
    wrapPending_ = true;
  } else {
    ++column_;
  }
}

void PtyScreen::LineFeed() {
  wrapPending_ = false;
  if (row_ == rows_ - 1) {
    cells_.erase(cells_.begin());
    cells_.emplace_back(columns_, " ");
  } else {
    ++row_;
  }
}

void PtyScreen::Sequence(char final, const std::string& parameters) {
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
      if (Parameter(numbers, 0, 0) == 2) {
        for (int r = 0; r < rows_; ++r) Blank(r, 0);
      } else {
        Blank(row_, column_);
        for (int r = row_ + 1; r < rows_; ++r) Blank(r, 0);
      }
      break;
    case 'K': Blank(row_, column_); break;
    default: break;
  }
  Clamp();
}

void PtyScreen::Blank(int row, int fromColumn) {
  std::vector<std::string>& line = cells_[static_cast<std::size_t>(row)];
  for (auto cell = line.begin() + fromColumn; cell != line.end(); ++cell) cell->assign(1, ' ');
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

std::string PtyScreen::Row(int row) const {
  std::vector<std::string> line = cells_.at(row);
  while (!line.empty() && line.back() == " ") line.pop_back();
  std::string text;
  for (const std::string& glyph : line) text += glyph;
  return text;
}

}  // namespace varlok::test
