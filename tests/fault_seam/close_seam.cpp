#include "fault_seam/close_seam.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace varlok::test {
namespace {

std::atomic<const char*> failingPart{nullptr};
std::atomic<int> failingError{0};
std::atomic<bool> failed{false};

// The system call itself: a statically linked test (the cross builds) has
// no library close to find behind this one.
int SystemClose(int fd) { return static_cast<int>(::syscall(SYS_close, fd)); }

// Whether fd is open on a file whose path holds part.
bool NamesFile(int fd, const char* part) {
  char link[64];
  char path[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t size = ::readlink(link, path, sizeof path - 1);
  if (size < 0) return false;
  path[size] = '\0';
  return std::strstr(path, part) != nullptr;
}

}  // namespace

void FailCloseOfFileNamed(const char* part, int error) {
  failed = false;
  failingError = error;
  failingPart = part;
}

bool CloseHasFailed() { return failed; }

}  // namespace varlok::test

// Every close of the test program comes here; the descriptor is closed
// either way, as the system closes it when it reports an error.
extern "C" int close(int fd) {
  using namespace varlok::test;
  const char* const part = failingPart.load();
  const bool fails = part != nullptr && NamesFile(fd, part);
  const int result = SystemClose(fd);
  if (!fails || result != 0) return result;
  failingPart = nullptr;
  failed = true;
  errno = failingError;
  return -1;
}
