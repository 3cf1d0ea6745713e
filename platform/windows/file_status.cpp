#include "platform/file_status.h"

#include <windows.h>

#include "platform/windows/handles.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_error.h"

namespace varlok {
namespace {

// The attributes a replacing file takes over from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

FileStatus StatusOfHandle(HANDLE handle) {
  FileStatus file;
  BY_HANDLE_FILE_INFORMATION information{};
  if (!GetFileInformationByHandle(handle, &information)) {
    file.error = WindowsError(GetLastError());
    return file;
  }
  const DWORD attributes = information.dwFileAttributes;
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    file.kind = EntryKind::SymbolicLink;
  } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    file.kind = EntryKind::Regular;
  }
  file.identity = {information.dwVolumeSerialNumber,
                   (uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow};
  file.mode = attributes;
  return file;
}

}  // namespace

FileStatus StatusOfOpenFile(int fd) {
  const HANDLE handle = HandleOf(fd);
  if (GetFileType(handle) != FILE_TYPE_DISK) return {};  // a device ("NUL", "CON") or a pipe
  return StatusOfHandle(handle);
}

FileStatus StatusOfPath(const std::string& path) {
  const HANDLE handle = CreateFileW(
      WideName(path).c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    FileStatus file;
    file.error = WindowsError(GetLastError());
    return file;
  }
  const FileStatus file = StatusOfHandle(handle);
  CloseHandle(handle);
  return file;
}

// No directory refuses a rename over a file this user may write, only one
// that is not there.
bool DirectoryRefusesReplacing(const std::string& directory, const FileStatus&) {
  return GetFileAttributesW(WideName(directory).c_str()) == INVALID_FILE_ATTRIBUTES;
}

// The hidden, system and archive attributes; the file's security is the
// directory's, as for any new file there.
void TakeOverOwnerAndMode(int fd, const FileStatus& file) {
  FILE_BASIC_INFO basic{};
  basic.FileAttributes = file.mode & kKeptAttributes;
  if (basic.FileAttributes == 0) return;
  SetFileInformationByHandle(HandleOf(fd), FileBasicInfo, &basic, sizeof basic);
}

bool CurrentDirectoryIsGone() { return GetFileAttributesW(L".") == INVALID_FILE_ATTRIBUTES; }

}  // namespace varlok
