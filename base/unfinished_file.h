#pragma once
// The one output file that is still being written under a temporary name.
// Whatever ends the run before it is complete removes it, a signal handler
// too: the path lives in a fixed buffer, and the platform that created the
// file gives an async-signal-safe way to remove it.

#include <cstddef>
#include <string_view>

namespace varlok {

// Room for the longest path a note holds, with its terminating zero.
inline constexpr std::size_t kUnfinishedPathRoom = 4096;

// Removes the file at path; async-signal-safe.
using FileRemover = void (*)(const char* path);

// Takes note of the temporary file at path, and of how to remove it. False
// (and nothing noted) when the path does not fit the fixed buffer.
bool NoteUnfinishedFile(std::string_view path, FileRemover remove);

// The file was completed (renamed) or removed: nothing is left to remove.
void ForgetUnfinishedFile();

// Removes the noted file, if any. Async-signal-safe.
void RemoveUnfinishedFile();

}  // namespace varlok
