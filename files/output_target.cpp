#include "files/output_target.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <optional>
#include <utility>

#include "base/fatal_error.h"
#include "base/unfinished_file.h"
#include "files/file_errors.h"
#include "files/file_sites.h"
#include "files/link_chain.h"

namespace varlok {
namespace {

constexpr char kTemporaryMark[] = ".varlok-";
constexpr std::size_t kRandomCharacters = 6;
// A file name holds at most 255 bytes: the target's name is cut to leave room
// for the dot, the mark and the random characters.
constexpr std::size_t kLongestNamePart = 255 - 1 - (sizeof kTemporaryMark - 1) - kRandomCharacters;
constexpr int kNameTries = 100;

int OpenRetrying(const char* path, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// The target itself, opened as it always was: created or emptied.
OutputTarget OpenInPlace(const std::string& path) {
  const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) FatalError(OpenErrorNumber(errno), FileSite::Create);
  return {fd, {}, {}};
}

std::string DirectoryPart(const std::string& path) { return path.substr(0, path.find_last_of('/') + 1); }

std::string NameAfterLastSlash(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Random characters only keep the names of two runs apart; O_EXCL keeps the
// new file from ever being one that was there.
uint64_t NextRandom() {
  static uint64_t state = [] {
    uint64_t seed = 0;
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) != sizeof seed) {
      timespec now{};
      ::clock_gettime(CLOCK_REALTIME, &now);
      seed = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 20) ^
             (static_cast<uint64_t>(::getpid()) << 40);
    }
    return seed;
  }();
  state += 0x9E3779B97F4A7C15u;  // splitmix64
  uint64_t mixed = state;
  mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
  mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
  return mixed ^ (mixed >> 31);
}

std::string TemporaryName(const std::string& directory, const std::string& name) {
  static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string path = directory + "." + name.substr(0, kLongestNamePart) + kTemporaryMark;
  uint64_t random = NextRandom();
  for (std::size_t i = 0; i < kRandomCharacters; ++i, random /= sizeof kCharacters - 1) {
    path += kCharacters[random % (sizeof kCharacters - 1)];
  }
  return path;
}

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

// Creates the new file beside the target at end (the end of its link chain),
// with the mode a new file gets; nothing where the directory takes no new entry.
std::optional<OutputTarget> CreateBeside(const std::string& end) {
  const std::string name = NameAfterLastSlash(end);
  if (name.empty()) return std::nullopt;
  const std::string directory = DirectoryPart(end);
  for (int tries = 0; tries < kNameTries; ++tries) {
    OutputTarget target{-1, TemporaryName(directory, name), end};
    if (target.temporary.size() >= PATH_MAX) return std::nullopt;
    const SignalsHeld held;
    target.fd = OpenRetrying(target.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (target.fd >= 0) {
      NoteUnfinishedFile(target.temporary);
      return target;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// In a sticky directory (/tmp) only the owner of a file, or of the directory,
// may rename over it.
bool StickyDirectoryRefusesRename(const std::string& end, const struct stat& file) {
  struct stat directory;
  const std::string path = DirectoryPart(end);
  if (::stat(path.empty() ? "." : path.c_str(), &directory) != 0) return true;
  const uid_t user = ::geteuid();
  return (directory.st_mode & S_ISVTX) != 0 && user != 0 && file.st_uid != user && directory.st_uid != user;
}

// Gives the new file the replaced one's mode, after its owner and group where
// this user may give them (a change of owner clears the set-ID bits).
void TakeOverOwnerAndMode(int fd, const struct stat& file) {
  if (::fchown(fd, file.st_uid, file.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), file.st_gid);
  }
  ::fchmod(fd, file.st_mode & 07777);
}

// A regular file opened at path (as opened): replaced through a new file
// beside the end of its link chain, where that is the same file and its
// directory lets it be replaced.
std::optional<OutputTarget> ReplaceExisting(const std::string& path, const struct stat& opened) {
  const std::optional<std::string> end = EndOfLinkChain(path);
  if (!end) return std::nullopt;
  struct stat file;
  if (::lstat(end->c_str(), &file) != 0 || !S_ISREG(file.st_mode) || file.st_dev != opened.st_dev ||
      file.st_ino != opened.st_ino) {
    return std::nullopt;
  }
  if (StickyDirectoryRefusesRename(*end, file)) return std::nullopt;
  std::optional<OutputTarget> target = CreateBeside(*end);
  if (target) TakeOverOwnerAndMode(target->fd, file);
  return target;
}

// No file at path yet (or a dangling link): a new file beside where the chain ends.
std::optional<OutputTarget> CreateNew(const std::string& path) {
  const std::optional<std::string> end = EndOfLinkChain(path);
  struct stat file;
  if (!end || ::lstat(end->c_str(), &file) == 0 || errno != ENOENT) return std::nullopt;
  return CreateBeside(*end);
}

}  // namespace

OutputTarget OpenOutputTarget(const std::string& path) {
  // Opened for writing, neither created nor emptied, to learn what the target
  // is; the target itself is not changed by it.
  const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CLOEXEC, 0);
  std::optional<OutputTarget> target;
  if (fd >= 0) {
    struct stat opened;
    const bool statusKnown = ::fstat(fd, &opened) == 0;
    // A FIFO or a device: written as it is, through this very open.
    if (statusKnown && !S_ISREG(opened.st_mode)) return {fd, {}, {}};
    if (statusKnown) target = ReplaceExisting(path, opened);
    ::close(fd);
  } else if (errno == ENOENT) {
    target = CreateNew(path);
  }
  // Every other target is opened as it always was: one that cannot be written
  // fails with the error it always gave, one that cannot be replaced is written
  // in place.
  return target ? std::move(*target) : OpenInPlace(path);
}

bool MoveIntoPlace(OutputTarget& target) {
  // Over an old file the two are exchanged and the old one, now under the
  // temporary name, removed after: renaming over it would free its blocks
  // inside the rename, which on a filesystem that discards freed blocks waits
  // for the new file's write-back first (several ms for a large file).
  if (::renameat2(AT_FDCWD, target.temporary.c_str(), AT_FDCWD, target.replaced.c_str(), RENAME_EXCHANGE) ==
      0) {
    ::unlink(target.temporary.c_str());
  } else if (::rename(target.temporary.c_str(), target.replaced.c_str()) != 0) {
    return false;
  }
  ForgetUnfinishedFile();
  target.temporary.clear();
  return true;
}

void RemoveUnfinished(OutputTarget& target) {
  ::unlink(target.temporary.c_str());
  ForgetUnfinishedFile();
  target.temporary.clear();
}

}  // namespace varlok
