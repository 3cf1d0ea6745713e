/*
 * Sorts Windows error codes into the program's own system errors through a single switch, in which
 * codes that call for the same message share a result.
 */
#include "platform/windows/windows_error.h"

#include <windows.h>

namespace varlok {
namespace {

// Not among mingw-w64's names.
constexpr uint32_t kDiskQuotaExceeded = 1295;

}  // namespace

SystemError WindowsError(uint32_t code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    // Windows tells a missing file from a missing folder on the way to it; here both are the same.
    case ERROR_PATH_NOT_FOUND: return SystemError::NotFound;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME: return SystemError::InvalidName;
    case ERROR_DIRECTORY: return SystemError::NotADirectory;
    case ERROR_CANT_RESOLVE_FILENAME: return SystemError::LinkLoop;
    case ERROR_ACCESS_DENIED: return SystemError::AccessDenied;
    case ERROR_PRIVILEGE_NOT_HELD: return SystemError::NotPermitted;
    case ERROR_INVALID_HANDLE: return SystemError::BadDescriptor;
    case ERROR_WRITE_PROTECT: return SystemError::ReadOnlyFileSystem;
    // A file another program holds open, or has locked a part of.
    case ERROR_SHARING_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_BUSY: return SystemError::Busy;
    // A locked byte range is kept apart from an open refused by a sharing violation.
    case ERROR_LOCK_VIOLATION: return SystemError::Locked;
    case ERROR_TOO_MANY_OPEN_FILES: return SystemError::TooManyOpenFiles;
    case ERROR_NO_SYSTEM_RESOURCES: return SystemError::TooManyOpenFilesInSystem;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return SystemError::NoSpace;
    case kDiskQuotaExceeded: return SystemError::QuotaExceeded;
    case ERROR_FILE_TOO_LARGE: return SystemError::FileTooLarge;
    case ERROR_FILENAME_EXCED_RANGE:
    // Despite its name, this is the system's code for a file name that is too long.
    case ERROR_BUFFER_OVERFLOW: return SystemError::NameTooLong;
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_UNIT:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return SystemError::NoSuchDevice;
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE: return SystemError::NoMedium;
    case ERROR_FILE_EXISTS:
    // CreateFileW reports a taken name with the first code, CreateDirectoryW with the second.
    case ERROR_ALREADY_EXISTS: return SystemError::AlreadyExists;
    default: return SystemError::Other;
  }
}

}  // namespace varlok
