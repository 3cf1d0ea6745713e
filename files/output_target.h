#pragma once
// Where the output file's bytes go.
//
// A regular file, or a name that holds no file yet, is not written itself: a
// new file beside it, named ".VIMO.INC.varlok-" and six random characters,
// takes the bytes and then the target's place, once it is complete. Until
// then the target stays exactly as it was, and whatever ends the run first
// removes the new file. A replaced file keeps its mode (and its owner and
// group where this user may give them); a new one gets 0666 less the umask.
// A symbolic link at the target stays as it is: the file it leads to is the
// one replaced.
//
// Every other target is opened and written as it is: a FIFO or a device, and
// a file whose directory takes no new entry (or would refuse the rename).
// Such a file keeps what was written when the run ends early. So does
// standard output, which is written as the process was given it.

#include <string>

#include "platform/system_error.h"

namespace varlok {

struct OutputTarget {
  int fd = -1;
  // The new file while it is unfinished; empty when the target itself is
  // written, and once the new file has taken its place or has been removed.
  std::string temporary;
  std::string replaced;  // the file the new one is to replace
  bool borrowed = false;  // standard output: written, but left open for the process

  bool unfinished() const { return !temporary.empty(); }
};

// Opens where the bytes of the file at path go. A target that cannot be opened
// for writing ends the run at the create site, with the error of its open.
OutputTarget OpenOutputTarget(const std::string& path);

// Standard output, written as it is.
OutputTarget StandardOutputTarget();

// Renames the complete, closed new file over the one it replaces; the
// rename's error (the new file still there) when it fails.
SystemError MoveIntoPlace(OutputTarget& target);

// Removes the unfinished new file: the target stays as it was.
void RemoveUnfinished(OutputTarget& target);

}  // namespace varlok
