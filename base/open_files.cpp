/*
 * Keeps a list of pointers to the open files, which it does not own, and closes them newest first
 * after a failure.
 */
#include "base/open_files.h"

#include <algorithm>
#include <vector>

namespace varlok {
namespace {

std::vector<OpenFile*>& OpenFiles() {
  static std::vector<OpenFile*> files;
  return files;
}

}  // namespace

void RegisterOpenFile(OpenFile& file) { OpenFiles().push_back(&file); }

void UnregisterOpenFile(OpenFile& file) {
  auto& files = OpenFiles();
  files.erase(std::remove(files.begin(), files.end(), &file), files.end());
}

// Each CloseAfterFailure must unregister its file before returning, or this loop would not end.
void CloseOpenFilesAfterFailure() {
  while (!OpenFiles().empty()) OpenFiles().back()->CloseAfterFailure();
}

}  // namespace varlok
