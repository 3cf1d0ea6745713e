#pragma once
// The whole run, from the empty storage to the summary line.

namespace varlok {

// Runs the tool on the process's standard input and output and gives the exit
// status: 0 after a complete run, 255 after a fatal error, 130 after the break key.
int RunVarlok();

}  // namespace varlok
