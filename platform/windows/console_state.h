#pragma once
// The console's modes as the process found them, put back on every way out,
// and whether the keyboard is read raw (the break handler asks).

#include <windows.h>

namespace varlok {

// Before the first output to a console: its control sequences are carried
// out (cursor moves, erases), and its original mode saved.
void PrepareConsoleOutput(HANDLE output);

// Puts the output console's original mode back, if it was changed.
void RestoreConsoleOutput();

bool KeyboardIsRaw();

// A window size change seen among the input events, for TakeResize.
void NoteResize();

}  // namespace varlok
