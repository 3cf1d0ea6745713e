#pragma once
// The program speaks of C runtime descriptors; the system, of handles.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/files.h"
#include "platform/windows/windows_error.h"

namespace varlok {

inline HANDLE HandleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

inline bool IsConsoleHandle(HANDLE handle) {
  DWORD mode = 0;
  return handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode) != 0;
}

// A descriptor for a handle just opened (INVALID_HANDLE_VALUE: the error of the open).
inline OpenedFile DescriptorFor(HANDLE handle) {
  if (handle == INVALID_HANDLE_VALUE) return {-1, WindowsError(GetLastError())};
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return {-1, SystemError::TooManyOpenFiles};
  }
  return {fd, SystemError::None};
}

}  // namespace varlok
