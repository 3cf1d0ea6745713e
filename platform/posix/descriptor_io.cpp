/*
 * Wraps the POSIX read, write, poll and close calls, which differ here in how they treat EINTR and
 * EAGAIN. WriteAll and ReadSome wait in poll when a non-blocking descriptor is not ready, while
 * WriteSome and ReadOneByte hand that condition back to the caller.
 */
#include "platform/descriptor_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/errno_error.h"

namespace varlok {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written > 0) {
      // A write may take only part of the bytes: with 4 of 10 written, the next turn sends the
      // remaining 6.
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      pollfd ready{fd, POLLOUT, 0};
      ::poll(&ready, 1, -1);
    } else if (!(written < 0 && errno == EINTR)) {
      return;
    }
  }
}

std::size_t ReadSome(int fd, uint8_t* buffer, std::size_t size) {
  for (;;) {
    ssize_t got = ::read(fd, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // Input left non-blocking by whoever started us: wait for it as for any other.
      pollfd ready{fd, POLLIN, 0};
      ::poll(&ready, 1, -1);
    } else if (errno != EINTR) {
      return 0;
    }
  }
}

bool WaitReadable(int fd, int milliseconds) {
  pollfd ready{fd, POLLIN, 0};
  for (;;) {
    int result = ::poll(&ready, 1, milliseconds);
    // poll gives 0 on a timeout and a positive count otherwise, so a hang-up or an error event
    // also counts as readable.
    if (result >= 0) return result > 0;
    if (errno != EINTR) return true;  // let the read report the failure
  }
}

ByteRead ReadOneByte(int fd, uint8_t& byte) {
  const ssize_t got = ::read(fd, &byte, 1);
  if (got == 1) return ByteRead::Got;
  if (got == 0) return ByteRead::End;
  return errno == EINTR ? ByteRead::Interrupted : ByteRead::Failed;
}

Written WriteSome(int fd, const char* data, std::size_t size) {
  for (;;) {
    const ssize_t written = ::write(fd, data, size);
    if (written >= 0) return {static_cast<std::size_t>(written), SystemError::None};
    if (errno != EINTR) return {0, ErrnoError(errno)};
  }
}

SystemError CloseDescriptor(int fd) {
  // Not retried on EINTR: the number may already belong to a newly opened descriptor, which a
  // second close would end.
  if (::close(fd) == 0 || errno == EINTR) return SystemError::None;
  return ErrnoError(errno);
}

}  // namespace varlok
