#pragma once
// What a path or an open file is, as far as writing the output file over it
// goes, and what the directory it stands in allows.

#include <cstdint>
#include <string>

#include "platform/system_error.h"

namespace varlok {

enum class EntryKind { Regular, SymbolicLink, Other };

// The same file under two names (or a name and an open descriptor).
struct FileIdentity {
  uint64_t device = 0;
  uint64_t number = 0;
  bool operator==(const FileIdentity&) const = default;
};

struct FileStatus {
  SystemError error = SystemError::None;  // why there is no status
  EntryKind kind = EntryKind::Other;
  FileIdentity identity;
  // The owner, the group and the mode, as the system keeps them.
  uint32_t owner = 0;
  uint32_t group = 0;
  uint32_t mode = 0;

  bool known() const { return error == SystemError::None; }
};

FileStatus StatusOfOpenFile(int fd);

// Of the path itself: a symbolic link there is not followed.
FileStatus StatusOfPath(const std::string& path);

// Whether the directory (a path to it, "." for the current one) keeps this
// user from putting another file in the place of file: in a sticky directory
// (/tmp) only the owner of a file, or of the directory, may. True also when
// the directory cannot be looked at.
bool DirectoryRefusesReplacing(const std::string& directory, const FileStatus& file);

// Gives the file open at fd the owner, group and mode of file, the owner and
// group where this user may give them (a change of owner clears the set-ID
// bits, so the mode comes after).
void TakeOverOwnerAndMode(int fd, const FileStatus& file);

// A current directory that was removed while the run went on, or that cannot
// be looked at.
bool CurrentDirectoryIsGone();

}  // namespace varlok
