#pragma once
// Opening, replacing and removing the output file.

#include <cstddef>
#include <string>

#include "platform/system_error.h"

namespace varlok {

struct OpenedFile {
  int fd = -1;                            // -1 when it could not be opened
  SystemError error = SystemError::None;  // why
};

// Opened for writing as it is: neither created nor emptied.
OpenedFile OpenExistingForWriting(const std::string& path);

// Created (0666 less the umask) or emptied, and opened for writing.
OpenedFile CreateOrEmpty(const std::string& path);

// Puts the file at from in the place of the one at to, which is removed
// (or takes its place where there is none): None, or why from is still there.
SystemError MoveOver(const std::string& from, const std::string& to);

// Removes the file at path, if it is there. Async-signal-safe.
void RemoveFile(const char* path);

// Whether a drive letter ("C" of "C:\x") names a drive of this system; false
// where paths have no drives.
bool DriveIsThere(char letter);

// The room the longest path the system takes needs, its terminating zero
// included: a path this long or longer is refused.
std::size_t PathLimit();

}  // namespace varlok
