/*
 * Two separate switches translate system errors into the run's error numbers, because the same
 * error can mean different things at different stages. NoSpace during an open becomes
 * TooManyFiles, but during a write it becomes DiskFull. Errors that a switch does not list become
 * DeviceIoError, so both functions return a number for whatever they are given.
 */
#include "files/file_errors.h"

#include "base/fatal_error.h"

namespace varlok {

uint16_t OpenErrorNumber(SystemError error) {
  switch (error) {
    case SystemError::NotFound:
    case SystemError::NotADirectory:
    // A path that cannot be followed to its end counts as missing; a directory found under the
    // name itself is an access error instead.
    case SystemError::LinkLoop: return ErrorNumber::PathNotFound;
    case SystemError::AccessDenied:
    case SystemError::NotPermitted:
    case SystemError::IsADirectory: return ErrorNumber::PathFileAccessError;
    case SystemError::ReadOnlyFileSystem:  // the write-protected disk
    case SystemError::TextBusy:
    case SystemError::Busy:
    case SystemError::Locked: return ErrorNumber::PermissionDenied;
    case SystemError::TooManyOpenFiles:
    case SystemError::TooManyOpenFilesInSystem:
    case SystemError::NoSpace:  // no room for a new directory entry
    case SystemError::QuotaExceeded: return ErrorNumber::TooManyFiles;
    case SystemError::NameTooLong:
    case SystemError::InvalidName: return ErrorNumber::BadFileName;
    case SystemError::NoSuchDeviceOrAddress:
    case SystemError::NoSuchDevice: return ErrorNumber::DeviceUnavailable;
    case SystemError::NoMedium: return ErrorNumber::DiskNotReady;
    case SystemError::FileTooLarge: return ErrorNumber::DiskFull;
    default: return ErrorNumber::DeviceIoError;
  }
}

// Busy and TextBusy have no case here, unlike in OpenErrorNumber, so they give DeviceIoError;
// BadDescriptor is listed only here.
uint16_t WriteErrorNumber(SystemError error) {
  switch (error) {
    case SystemError::NoSpace:
    case SystemError::QuotaExceeded:
    case SystemError::FileTooLarge: return ErrorNumber::DiskFull;
    case SystemError::AccessDenied:
    case SystemError::NotPermitted:
    case SystemError::BadDescriptor: return ErrorNumber::PathFileAccessError;
    case SystemError::ReadOnlyFileSystem:
    case SystemError::Locked: return ErrorNumber::PermissionDenied;
    case SystemError::NoMedium: return ErrorNumber::DiskNotReady;
    case SystemError::NoSuchDeviceOrAddress:
    case SystemError::NoSuchDevice: return ErrorNumber::DeviceUnavailable;
    default: return ErrorNumber::DeviceIoError;
  }
}

}  // namespace varlok
