#include "base/unfinished_file.h"

#include <atomic>
#include <cstring>

namespace varlok {
namespace {

char unfinishedPath[kUnfinishedPathRoom];
FileRemover unfinishedRemover = nullptr;
// Lock-free, so a signal handler may read it.
std::atomic<bool> unfinishedNoted = false;
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

bool NoteUnfinishedFile(std::string_view path, FileRemover remove) {
  if (path.size() >= sizeof unfinishedPath) return false;
  unfinishedNoted = false;
  std::memcpy(unfinishedPath, path.data(), path.size());
  unfinishedPath[path.size()] = '\0';
  unfinishedRemover = remove;
  // The path is whole before a signal handler can see it noted.
  unfinishedNoted = true;
  return true;
}

void ForgetUnfinishedFile() { unfinishedNoted = false; }

void RemoveUnfinishedFile() {
  if (!unfinishedNoted) return;
  unfinishedNoted = false;
  unfinishedRemover(unfinishedPath);
}

}  // namespace varlok
