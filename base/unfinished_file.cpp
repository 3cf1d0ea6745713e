#include "base/unfinished_file.h"

#include <unistd.h>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace varlok {
namespace {

char unfinishedPath[PATH_MAX];
volatile sig_atomic_t unfinishedNoted = 0;

}  // namespace

bool NoteUnfinishedFile(std::string_view path) {
  if (path.size() >= sizeof unfinishedPath) return false;
  unfinishedNoted = 0;
  std::memcpy(unfinishedPath, path.data(), path.size());
  unfinishedPath[path.size()] = '\0';
  // The path is whole before a signal handler can see it noted.
  std::atomic_signal_fence(std::memory_order_seq_cst);
  unfinishedNoted = 1;
  return true;
}

void ForgetUnfinishedFile() { unfinishedNoted = 0; }

void RemoveUnfinishedFile() {
  if (!unfinishedNoted) return;
  unfinishedNoted = 0;
  ::unlink(unfinishedPath);
}

}  // namespace varlok
