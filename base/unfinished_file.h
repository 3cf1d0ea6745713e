#pragma once
// The one output file that is still being written under a temporary name.
// Whatever ends the run before it is complete removes it, a signal handler
// too: the path lives in a fixed buffer and removal makes only
// async-signal-safe calls.

#include <string_view>

namespace varlok {

// Takes note of the temporary file at path. False (and nothing noted) when
// the path does not fit the fixed buffer.
bool NoteUnfinishedFile(std::string_view path);

// The file was completed (renamed) or removed: nothing is left to remove.
void ForgetUnfinishedFile();

// Removes the noted file, if any. Async-signal-safe.
void RemoveUnfinishedFile();

}  // namespace varlok
