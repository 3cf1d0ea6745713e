/*
 * Keeps a model of the rows on a terminal, each with its used width and a run-on flag, and works
 * out where they land when the width changes. Writing, moving and erasing update the row under the
 * cursor, so the calls must follow the order of the output. Rewrap then lays out each run of
 * joined rows afresh and carries the cursor and the line start along.
 */
#include "console/wrapped_rows.h"

#include <algorithm>
#include <cstddef>

namespace varlok {

void WrappedRows::Clear() {
  rows_.assign(1, Row{});
  cursorRow_ = 0;
  lineStart_ = Position{};
}

WrappedRows::Row& WrappedRows::CursorRow() { return rows_[static_cast<std::size_t>(cursorRow_)]; }

void WrappedRows::Written(int column) { CursorRow().used = std::max(CursorRow().used, column + 1); }

void WrappedRows::RunOn() {
  CursorRow().runsOn = true;
  MoveRows(1);
}

void WrappedRows::MoveRows(int rows) {
  cursorRow_ = std::max(0, cursorRow_ + rows);
  if (rows_.size() <= static_cast<std::size_t>(cursorRow_))
    rows_.resize(static_cast<std::size_t>(cursorRow_) + 1);
}

void WrappedRows::EraseBelow(int column) {
  CursorRow().used = std::min(CursorRow().used, column);
  CursorRow().runsOn = false;
  rows_.resize(static_cast<std::size_t>(cursorRow_) + 1);
}

void WrappedRows::StartLine(int column) {
  // Goes back to the start of the run, not just to the cursor's row, because a rewrap moves all
  // joined rows together.
  int first = cursorRow_;
  while (first > 0 && rows_[static_cast<std::size_t>(first - 1)].runsOn) --first;
  rows_.erase(rows_.begin(), rows_.begin() + first);
  cursorRow_ -= first;
  lineStart_ = Position{cursorRow_, column};
}

int WrappedRows::Rewrap(int cursorColumn, int width, int newWidth) {
  const Position cursor{cursorRow_, cursorColumn};
  // The cursor past its row's last written cell goes to the end of its run.
  const bool cursorPastEnd = cursorColumn >= CursorRow().used;
  Position newCursor;
  Position newStart;
  std::vector<Row> rewrapped;
  std::size_t first = 0;
  while (first < rows_.size()) {
    std::size_t last = first;
    while (rows_[last].runsOn && last + 1 < rows_.size()) ++last;
    long length = 0;
    // A joined row counts as full width whatever its used value, which matches the row * width
    // offsets computed in place.
    for (std::size_t row = first; row <= last; ++row) length += rows_[row].runsOn ? width : rows_[row].used;
    const long rowCount = length == 0 ? 1 : (length + newWidth - 1) / newWidth;
    const long base = static_cast<long>(rewrapped.size());
    const auto inRun = [&](const Position& at) {
      return static_cast<std::size_t>(at.row) >= first && static_cast<std::size_t>(at.row) <= last;
    };
    // With width 10 and 13 cells, a cursor at row 1, column 3 is past the end, so its cell is 13;
    // at width 6 that is row 2, column 1.
    const auto place = [&](const Position& at, bool pastEnd) {
      const long offset = static_cast<long>(static_cast<std::size_t>(at.row) - first) * width + at.column;
      const long cell = pastEnd ? length : std::min(offset, length);
      // The end of a run stays on its last row: 12 cells at width 6 fill two rows, and cell 12
      // becomes row 1, column 6, where 12 / 6 would name a third row.
      const long row = cell == length ? rowCount - 1 : cell / newWidth;
      return Position{static_cast<int>(base + row), static_cast<int>(cell - row * newWidth)};
    };
    if (inRun(cursor)) newCursor = place(cursor, cursorPastEnd);
    if (inRun(lineStart_)) newStart = place(lineStart_, false);
    for (long row = 0; row < rowCount; ++row) {
      const bool runsOn = row + 1 < rowCount;
      rewrapped.push_back(Row{runsOn ? newWidth : static_cast<int>(length - row * newWidth), runsOn});
    }
    first = last + 1;
  }
  // A line that starts past a full row starts on the row below it.
  if (newStart.column == newWidth) newStart = Position{newStart.row + 1, 0};
  if (rewrapped.size() <= static_cast<std::size_t>(newStart.row)) {
    rewrapped.resize(static_cast<std::size_t>(newStart.row) + 1);
  }
  rows_ = std::move(rewrapped);
  cursorRow_ = newCursor.row;
  lineStart_ = newStart;
  return newCursor.column;
}

}  // namespace varlok
