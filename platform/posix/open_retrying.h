#pragma once

#include <fcntl.h>

#include <cerrno>

#include "platform/files.h"
#include "platform/posix/errno_error.h"

namespace varlok {

// open(), retried when a signal interrupts it.
inline OpenedFile OpenRetrying(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return {fd, ErrnoError(errno)};
  return {fd, SystemError::None};
}

}  // namespace varlok
