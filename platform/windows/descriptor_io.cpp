/*
 * Reads and writes bytes through C runtime descriptors, looking up the system handle on each call.
 * WriteAll sends console output through the screen code and loops over WriteFile for the rest; the
 * single-call functions report a count or status instead.
 */
#include "platform/descriptor_io.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows/console_screen.h"
#include "platform/windows/handles.h"
#include "platform/windows/windows_error.h"

namespace varlok {
namespace {

constexpr std::size_t kLargestCall = 1 << 30;

// A DWORD holds 32 bits: a 5 GiB size is cut to 1 GiB instead of wrapping, so callers go by the
// count moved.
DWORD CallSize(std::size_t size) { return static_cast<DWORD>(std::min(size, kLargestCall)); }

// A pipe whose writers have closed fails the read with ERROR_BROKEN_PIPE instead of giving zero
// bytes.
bool IsEndOfInput(DWORD error) { return error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF; }

}  // namespace

void WriteAll(int fd, std::string_view bytes) {
  const HANDLE handle = HandleOf(fd);
  if (bytes.empty()) return;
  if (IsConsoleHandle(handle)) return WriteToConsoleScreen(handle, bytes);
  while (!bytes.empty()) {
    DWORD written = 0;
    // Stopping at zero written keeps the loop from spinning forever.
    if (!WriteFile(handle, bytes.data(), CallSize(bytes.size()), &written, nullptr) || written == 0) return;
    bytes.remove_prefix(written);
  }
}

std::size_t ReadSome(int fd, uint8_t* buffer, std::size_t size) {
  DWORD got = 0;
  // A failed read gives 0, just like the end of input.
  if (!ReadFile(HandleOf(fd), buffer, CallSize(size), &got, nullptr)) return 0;
  return got;
}

bool WaitReadable(int fd, int milliseconds) {
  const HANDLE handle = HandleOf(fd);
  if (!IsConsoleHandle(handle)) return true;  // a file or a pipe: the read waits
  // Unread console events other than keys end the wait too; -1 becomes INFINITE.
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
