// The rows a rewrapping terminal shows after a resize, for a cursor that
// waits past the last cell of a row that runs on: the end of the row's run,
// not the end of the row.

#include "console/wrapped_rows.h"

#include <gtest/gtest.h>

namespace varlok {
namespace {

// Cells written from the first column of the cursor's row on, running on
// over each full row as a terminal does once the next character comes.
void WriteCells(WrappedRows& rows, int count, int width) {
  for (int cell = 0; cell < count; ++cell) {
    if (cell > 0 && cell % width == 0) rows.RunOn();
    rows.Written(cell % width);
  }
}

// At width 10: a prompt of 4 and a reply of 30 run on over rows 0 to 2 and
// end on row 3; Esc writes blanks over the reply (the same cells) and goes
// back to its start, a reply of "1" is confirmed, and the next prompt, of
// exactly 10, fills row 1, which still runs on into the blanks. The console
// takes the width again before that prompt's reply is read: the terminal's
// cursor, waiting past row 1's last cell, now stands at the end of the run,
// after the blanks; the line still starts at the prompt's first character.
TEST(WrappedRows, ACursorPastTheEndOfARowThatRunsOnGoesToTheEndOfTheRun) {
  struct Case {
    int newWidth;
    WrappedRows::Position cursor;
    WrappedRows::Position lineStart;
  };
  // The run holds 34 cells; the line starts at its cell 10.
  for (const Case& c : {Case{8, {4, 2}, {1, 2}}, Case{20, {1, 14}, {0, 10}}}) {
    SCOPED_TRACE(::testing::Message() << "rewrapped to " << c.newWidth);
    WrappedRows rows;
    rows.Clear();
    rows.StartLine(0);
    WriteCells(rows, 34, 10);
    ASSERT_EQ(rows.cursorRow(), 3);
    rows.MoveRows(-3);
    rows.Written(4);
    rows.MoveRows(1);
    rows.StartLine(0);
    for (int column = 0; column < 10; ++column) rows.Written(column);
    ASSERT_EQ(rows.cursorRow(), 1);
    ASSERT_EQ(rows.lineStart().row, 1);

    EXPECT_EQ(rows.Rewrap(10, 10, c.newWidth), c.cursor.column);
    EXPECT_EQ(rows.cursorRow(), c.cursor.row);
    EXPECT_EQ(rows.lineStart().row, c.lineStart.row);
    EXPECT_EQ(rows.lineStart().column, c.lineStart.column);
  }
}

}  // namespace
}  // namespace varlok
