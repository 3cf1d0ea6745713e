#include "platform/descriptor_io.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/windows/console_state.h"
#include "platform/windows/handles.h"
#include "platform/windows/windows_error.h"

namespace varlok {
namespace {

constexpr std::size_t kLargestCall = 1 << 30;

DWORD CallSize(std::size_t size) { return static_cast<DWORD>(std::min(size, kLargestCall)); }

// The console's output is UTF-8 (the code page 437 glyphs, control
// sequences), written as the UTF-16 the console shows whatever its code page.
void WriteToConsole(HANDLE console, std::string_view bytes) {
  PrepareConsoleOutput(console);
  const int size = static_cast<int>(bytes.size());
  const int wideSize = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, wide.data(), wideSize);
  std::wstring_view rest = wide;
  while (!rest.empty()) {
    DWORD written = 0;
    if (!WriteConsoleW(console, rest.data(), CallSize(rest.size()), &written, nullptr) || written == 0) return;
    rest.remove_prefix(written);
  }
}

bool IsEndOfInput(DWORD error) { return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF; }

}  // namespace

void WriteAll(int fd, std::string_view bytes) {
  const HANDLE handle = HandleOf(fd);
  if (bytes.empty()) return;
  if (IsConsoleHandle(handle)) return WriteToConsole(handle, bytes);
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(handle, bytes.data(), CallSize(bytes.size()), &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

std::size_t ReadSome(int fd, uint8_t* buffer, std::size_t size) {
  DWORD got = 0;
  if (!ReadFile(HandleOf(fd), buffer, CallSize(size), &got, nullptr)) return 0;
  return got;
}

bool WaitReadable(int fd, int milliseconds) {
  const HANDLE handle = HandleOf(fd);
  if (!IsConsoleHandle(handle)) return true;  // a file or a pipe: the read waits
  return WaitForSingleObject(handle, static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

ByteRead ReadOneByte(int fd, uint8_t& byte) {
  DWORD got = 0;
  if (!ReadFile(HandleOf(fd), &byte, 1, &got, nullptr)) {
    return IsEndOfInput(GetLastError()) ? ByteRead::End : ByteRead::Failed;
  }
  return got == 1 ? ByteRead::Got : ByteRead::End;
}

Written WriteSome(int fd, const char* data, std::size_t size) {
  DWORD written = 0;
  if (!WriteFile(HandleOf(fd), data, CallSize(size), &written, nullptr)) {
    return {0, WindowsError(GetLastError())};
  }
  return {written, SystemError::None};
}

SystemError CloseDescriptor(int fd) {
  // The bytes are the system's once WriteFile took them: closing fails only
  // for a descriptor that was not open.
  return _close(fd) == 0 ? SystemError::None : SystemError::BadDescriptor;
}

}  // namespace varlok
