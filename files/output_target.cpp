#include "files/output_target.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "base/fatal_error.h"
#include "base/unfinished_file.h"
#include "files/file_errors.h"
#include "files/file_sites.h"
#include "files/link_chain.h"
#include "platform/descriptor_io.h"
#include "platform/file_status.h"
#include "platform/files.h"
#include "platform/temporary_file.h"

namespace varlok {
namespace {

constexpr char kTemporaryMark[] = ".varlok-";
constexpr std::size_t kRandomCharacters = 6;
// A file name holds at most 255 bytes: the target's name is cut to leave room
// for the dot, the mark and the random characters.
constexpr std::size_t kLongestNamePart = 255 - 1 - (sizeof kTemporaryMark - 1) - kRandomCharacters;
constexpr int kNameTries = 100;

// The target itself, opened as it always was: created or emptied.
OutputTarget OpenInPlace(const std::string& path) {
  const OpenedFile file = CreateOrEmpty(path);
  if (file.fd < 0) FatalError(OpenErrorNumber(file.error), FileSite::Create);
  return {file.fd, {}, {}};
}

// Where the name starts: after the last "/", or after a leading drive
// ("C:VIMO.INC", in the current directory of that drive) where the system has drives.
std::size_t NameStart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos && path.size() >= 2 && path[1] == ':' && DriveIsThere(path[0])) return 2;
  return slash + 1;  // npos + 1: the whole path
}

std::string DirectoryPart(const std::string& path) { return path.substr(0, NameStart(path)); }

std::string NameAfterLastSlash(const std::string& path) { return path.substr(NameStart(path)); }

// Random characters only keep the names of two runs apart; the exclusive
// create keeps the new file from ever being one that was there.
uint64_t NextRandom() {
  static uint64_t state = RandomSeed();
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

// Creates the new file beside the target at end (the end of its link chain),
// with the mode a new file gets; nothing where the directory takes no new entry.
std::optional<OutputTarget> CreateBeside(const std::string& end) {
  const std::string name = NameAfterLastSlash(end);
  if (name.empty()) return std::nullopt;
  const std::string directory = DirectoryPart(end);
  for (int tries = 0; tries < kNameTries; ++tries) {
    OutputTarget target{-1, TemporaryName(directory, name), end};
    if (target.temporary.size() >= PathLimit()) return std::nullopt;
    const OpenedFile file = CreateUnfinishedFile(target.temporary);
    if (file.fd >= 0) {
      target.fd = file.fd;
      return target;
    }
    if (file.error != SystemError::AlreadyExists) return std::nullopt;
  }
  return std::nullopt;
}

// A regular file opened at path (as opened): replaced through a new file
// beside the end of its link chain, where that is the same file and its
// directory lets it be replaced. The new file gets the replaced one's mode,
// after its owner and group where this user may give them.
std::optional<OutputTarget> ReplaceExisting(const std::string& path, const FileStatus& opened) {
  const std::optional<std::string> end = EndOfLinkChain(path);
  if (!end) return std::nullopt;
  const FileStatus file = StatusOfPath(*end);
  if (!file.known() || file.kind != EntryKind::Regular || file.identity != opened.identity) return std::nullopt;
  const std::string directory = DirectoryPart(*end);
  if (DirectoryRefusesReplacing(directory.empty() ? "." : directory, file)) return std::nullopt;
  std::optional<OutputTarget> target = CreateBeside(*end);
  if (target) TakeOverOwnerAndMode(target->fd, file);
  return target;
}

// No file at path yet (or a dangling link): a new file beside where the chain ends.
std::optional<OutputTarget> CreateNew(const std::string& path) {
  const std::optional<std::string> end = EndOfLinkChain(path);
  if (!end || StatusOfPath(*end).error != SystemError::NotFound) return std::nullopt;
  return CreateBeside(*end);
}

}  // namespace

OutputTarget OpenOutputTarget(const std::string& path) {
  // Opened for writing, neither created nor emptied, to learn what the target
  // is; the target itself is not changed by it.
  const OpenedFile opened = OpenExistingForWriting(path);
  std::optional<OutputTarget> target;
  if (opened.fd >= 0) {
    const FileStatus status = StatusOfOpenFile(opened.fd);
    // A FIFO or a device: written as it is, through this very open.
    if (status.known() && status.kind != EntryKind::Regular) return {opened.fd, {}, {}};
    if (status.known()) target = ReplaceExisting(path, status);
    CloseDescriptor(opened.fd);
  } else if (opened.error == SystemError::NotFound) {
    target = CreateNew(path);
  }
  // Every other target is opened as it always was: one that cannot be written
  // fails with the error it always gave, one that cannot be replaced is written
  // in place.
  return target ? std::move(*target) : OpenInPlace(path);
}

OutputTarget StandardOutputTarget() {
  OutputTarget target;
  target.fd = 1;
  target.borrowed = true;
  return target;
}

SystemError MoveIntoPlace(OutputTarget& target) {
  const SystemError error = MoveOver(target.temporary, target.replaced);
  if (error != SystemError::None) return error;
  ForgetUnfinishedFile();
  target.temporary.clear();
  return SystemError::None;
}

void RemoveUnfinished(OutputTarget& target) {
  RemoveFile(target.temporary.c_str());
  ForgetUnfinishedFile();
  target.temporary.clear();
}

}  // namespace varlok
