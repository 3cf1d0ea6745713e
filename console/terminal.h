#pragma once
// The terminal's guards for a run: whatever ends the process puts the
// terminal's original settings back. Raw mode itself is the platform's
// (platform/terminal_mode.h).

#include "platform/terminal_mode.h"

namespace varlok {

// Registers RestoreTerminal at exit and for the signals that end the run
// (which also remove an unfinished output file, so the old file stays as it
// was); such a signal then ends the process by its default action. A stop
// gives the terminal its original settings for the time of the stop, and raw
// mode comes back when the process is continued.
void InstallTerminalGuards();

}  // namespace varlok
