#pragma once
// The console's screen driven through the console's own calls. The program
// writes to a screen as to a terminal: UTF-8 text, CR, LF, BEL and the few
// control sequences of console/output_port.h (cursor up, down, right, to a
// row and column, erase below, show or hide the cursor). Here the text goes
// out with WriteConsoleW and each sequence becomes the console call that
// does it, so that no console needs to read control sequences (none before
// Windows 10 does, and wine's renders some of them a column off).
//
// Like a terminal, the screen leaves the cursor on the last column after a
// character written there, and moves on to the next row only when the next
// character comes.

#include <windows.h>

#include <string_view>

namespace varlok {

void WriteToConsoleScreen(HANDLE console, std::string_view bytes);

// The cursor shown again, if the program hid it.
void ShowConsoleCursor();

}  // namespace varlok
