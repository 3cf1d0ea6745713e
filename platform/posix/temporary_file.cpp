#include "platform/temporary_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <time.h>
#include <unistd.h>

#include <climits>
#include <csignal>

#include "base/unfinished_file.h"
#include "platform/posix/open_retrying.h"

namespace varlok {
namespace {

static_assert(PATH_MAX <= kUnfinishedPathRoom, "a path the system takes must fit the unfinished file's note");

// The signals that end the run are held while the new file is created and
// noted, so that none comes between the two and leaves the file behind.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    ::sigprocmask(SIG_BLOCK, &all, &saved_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace

OpenedFile CreateUnfinishedFile(const std::string& path) {
  const SignalsHeld held;
  const OpenedFile file = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (file.fd >= 0) NoteUnfinishedFile(path, RemoveFile);
  return file;
}

uint64_t RandomSeed() {
  uint64_t seed = 0;
  if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) != sizeof seed) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    seed = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 20) ^
           (static_cast<uint64_t>(::getpid()) << 40);
  }
  return seed;
}

}  // namespace varlok
