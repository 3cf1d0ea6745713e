/*
 * Creates a file that must not exist yet and notes it as unfinished in one step that an ending
 * cannot split, and supplies a random seed that falls back on the clock.
 */
#include "platform/temporary_file.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <bcrypt.h>

#include "base/unfinished_file.h"
#include "platform/windows/ending_lock.h"
#include "platform/windows/handles.h"
#include "platform/windows/wide_text.h"

namespace varlok {

static_assert(MAX_PATH <= kUnfinishedPathRoom, "a path the system takes must fit the unfinished file's note");

OpenedFile CreateUnfinishedFile(const std::string& path) {
  HoldEnding();
  const OpenedFile file = DescriptorFor(CreateFileW(WideName(path).c_str(), GENERIC_WRITE,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
  // CREATE_NEW fails when the name is taken, so only a file made here is noted for removal.
  if (file.fd >= 0) NoteUnfinishedFile(path, RemoveFile);
  ReleaseEnding();
  return file;
}

uint64_t RandomSeed() {
  uint64_t seed = 0;
  if (BCryptGenRandom(nullptr, reinterpret_cast<PUCHAR>(&seed), sizeof seed,
                      BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    // Processes reading the same count still differ if their ids differ in the low 24 bits.
    seed = static_cast<uint64_t>(now.QuadPart) ^ (uint64_t{GetCurrentProcessId()} << 40);
  }
  return seed;
}

}  // namespace varlok
