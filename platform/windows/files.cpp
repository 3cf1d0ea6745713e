#include "platform/files.h"

#include <windows.h>

#include "platform/windows/handles.h"
#include "platform/windows/wide_text.h"
#include "platform/windows/windows_error.h"

namespace varlok {
namespace {

// Shared for deleting too: the new file can be removed (by the break handler)
// while it is open, and the old one renamed over while a reader holds it so.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

}  // namespace

OpenedFile OpenExistingForWriting(const std::string& path) {
  return DescriptorFor(CreateFileW(WideName(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
}

OpenedFile CreateOrEmpty(const std::string& path) {
  // Opened and then emptied: CREATE_ALWAYS refuses a hidden or system file.
  const HANDLE handle = CreateFileW(WideName(path).c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE && GetFileType(handle) == FILE_TYPE_DISK && !SetEndOfFile(handle)) {
    const DWORD error = GetLastError();
    CloseHandle(handle);
    return {-1, WindowsError(error)};
  }
  return DescriptorFor(handle);
}

SystemError MoveOver(const std::string& from, const std::string& to) {
  if (MoveFileExW(WideName(from).c_str(), WideName(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return SystemError::None;
  }
  const DWORD error = GetLastError();
  // The old file was opened for writing before the new one was made: a
  // rename refused now means another program holds it open, without letting
  // it be deleted.
  if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) return SystemError::Locked;
  return WindowsError(error);
}

void RemoveFile(const char* path) { DeleteFileW(WideName(path).c_str()); }

bool DriveIsThere(char letter) {
  const int index = (letter | 0x20) - 'a';
  return index >= 0 && index < 26 && (GetLogicalDrives() >> index & 1) != 0;
}

std::size_t PathLimit() { return MAX_PATH; }

}  // namespace varlok
