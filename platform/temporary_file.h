#pragma once
// The new file that takes the bytes of a file to be replaced.

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace varlok {

// Creates a file at path that was not there before (never one that was:
// AlreadyExists then), with the mode a new file gets, and notes it as the
// run's unfinished file (base/unfinished_file.h). No signal comes between
// the two, so none leaves it behind.
OpenedFile CreateUnfinishedFile(const std::string& path);

// Bits that differ from run to run, to keep the names of two runs' new
// files apart.
uint64_t RandomSeed();

}  // namespace varlok
