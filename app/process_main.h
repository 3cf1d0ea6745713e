#pragma once
// The process around the run: without arguments the dialogue, with arguments
// the run the options describe; the run decides the exit status.

namespace varlok {

// The whole process, as main runs it. Nothing escapes it as an exception: a
// failure met outside a run's pipeline (reading the command line, setting up
// the process) ends as a failed run does, with its report ("varlok: Out of
// memory" and status 1 for a run with options, the report row and status 255
// for the dialogue), an unfinished file removed and the terminal put back.
int ProcessMain(int argc, char** argv);

}  // namespace varlok
