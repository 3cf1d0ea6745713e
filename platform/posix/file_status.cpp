/*
 * Turns stat results into FileStatus records, and uses such records to judge whether a file can be
 * replaced and to copy its ownership and mode.
 */
#include "platform/file_status.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/errno_error.h"

namespace varlok {
namespace {

// Must directly follow the stat call that gave result, because errno is read here.
FileStatus StatusOf(int result, const struct stat& status) {
  FileStatus file;
  if (result != 0) {
    file.error = ErrnoError(errno);
    return file;
  }
  // Directories, devices, pipes and sockets match neither test and keep the default, Other.
  if (S_ISREG(status.st_mode)) file.kind = EntryKind::Regular;
  if (S_ISLNK(status.st_mode)) file.kind = EntryKind::SymbolicLink;
  file.identity = {status.st_dev, status.st_ino};
  file.owner = status.st_uid;
  file.group = status.st_gid;
  file.mode = status.st_mode;
  return file;
}

}  // namespace

FileStatus StatusOfOpenFile(int fd) {
  struct stat status;
  const int result = ::fstat(fd, &status);
  return StatusOf(result, status);
}

FileStatus StatusOfPath(const std::string& path) {
  struct stat status;
  const int result = ::lstat(path.c_str(), &status);
  return StatusOf(result, status);
}

bool DirectoryRefusesReplacing(const std::string& directory, const FileStatus& file) {
  struct stat status;
  if (::stat(directory.c_str(), &status) != 0) return true;
  const uid_t user = ::geteuid();
  // In a sticky directory owned by 0, user 1000 is refused for a file of user 1001, but not for
  // their own.
  return (status.st_mode & S_ISVTX) != 0 && user != 0 && file.owner != user && status.st_uid != user;
}

void TakeOverOwnerAndMode(int fd, const FileStatus& file) {
  if (::fchown(fd, file.owner, file.group) != 0) {
    // An owner of -1 means unchanged, so the group can still be set where giving away the file is
    // not permitted.
    [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), file.group);
  }
  ::fchmod(fd, file.mode & 07777);
}

bool CurrentDirectoryIsGone() {
  struct stat status;
  return ::stat(".", &status) != 0 || status.st_nlink == 0;
}

}  // namespace varlok
