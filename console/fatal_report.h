#pragma once
// How a run that met a fatal error or the break key ends: the report on the
// console, the open files closed (an unfinished new file removed), the end
// pause on a terminal, the exit status.

#include <string>

#include "base/fatal_error.h"

namespace varlok {

class Console;

inline constexpr int kExitFatalError = 255;
// What a shell reports for a command its user interrupted.
inline constexpr int kExitBreak = 130;

// The report row: message, " in module VARLOK   at address SSSS:OOOO".
std::string ReportText(const RunEnded& ended);

// Writes the report (a line end before and after it; none for the break key,
// whose "*Break*" the line editor has written), closes every open file after
// the failure (a file that was to replace another is removed), holds the end
// pause when input and output are both the terminal, and gives the exit status.
int EndRunWithError(const RunEnded& ended, Console& console);

}  // namespace varlok
