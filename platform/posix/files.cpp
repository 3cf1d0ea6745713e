#include "platform/files.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "platform/posix/errno_error.h"
#include "platform/posix/open_retrying.h"

namespace varlok {

OpenedFile OpenExistingForWriting(const std::string& path) {
  return OpenRetrying(path.c_str(), O_WRONLY | O_CLOEXEC, 0);
}

OpenedFile CreateOrEmpty(const std::string& path) {
  return OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

SystemError MoveOver(const std::string& from, const std::string& to) {
  // Over an old file the two are exchanged and the old one, now under the
  // name from, removed after: renaming over it would free its blocks inside
  // the rename, which on a filesystem that discards freed blocks waits for
  // the new file's write-back first (several ms for a large file).
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(from.c_str());
  } else if (::rename(from.c_str(), to.c_str()) != 0) {
    return ErrnoError(errno);
  }
  return SystemError::None;
}

void RemoveFile(const char* path) { ::unlink(path); }

bool DriveIsThere(char) { return false; }

std::size_t PathLimit() { return PATH_MAX; }

}  // namespace varlok
