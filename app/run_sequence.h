#pragma once
// The dialogue's run: the screen cleared, the parameters asked for one by
// one, then the run carried out with its progress and its end on the console.

#include <functional>

#include "base/line_channel.h"
#include "base/structure_params.h"

namespace varlok {

class Console;

// "Elements Generated: Links=..., Nodes=..., Panes=..." and its line end.
void WriteSummaryLine(LineChannel& channel, const ElementCounts& counts);
// Parses the summary's template (WriteSummaryLine does on its first call):
// called before any file is made, so that the summary needs no memory once
// the files are in place.
void PrepareSummaryLine();

// What every run of the process sets up first: the terminal guarded, and a
// file-size limit reported as "Disk full" instead of killing the process.
void PrepareProcess();

// Fills the parameters from the user's replies (the parameter dialogue in a
// real run; tests give the parameters directly).
using Dialogue = std::function<void(Console&, StructureParams&)>;

// Runs the dialogue and the run it asks for on a console, and gives the exit
// status: 0 after a complete run, 255 after a fatal error, 130 after the break key.
int RunSequence(Console& console, const Dialogue& dialogue);

// The process's run: standard input and output, the terminal guarded.
int RunVarlok();

}  // namespace varlok
