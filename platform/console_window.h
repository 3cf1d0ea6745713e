#pragma once
// Whether the console window goes when the run ends: one the system made for
// this process alone (the program started by a double click) closes with it,
// before anyone could read what the run wrote; a console that was already
// open stays.

namespace varlok {

// The rule, given how many processes the system lists on the console (0: the
// process has none): only a console of this process's own closes with it.
constexpr bool ConsoleClosesWithRun(unsigned listedProcesses) { return listedProcesses == 1; }

// The rule for this process: on Windows from the console's process list;
// elsewhere never, as a terminal outlives the programs run in it.
bool ConsoleClosesWithThisRun();

}  // namespace varlok
