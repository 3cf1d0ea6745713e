#include "files/file_errors.h"

#include <cerrno>

#include "base/fatal_error.h"

namespace varlok {

uint16_t OpenErrorNumber(int errorCode) {
  switch (errorCode) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: return ErrorNumber::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR: return ErrorNumber::PathFileAccessError;
    case EROFS:  // the write-protected disk
    case ETXTBSY:
    case EBUSY: return ErrorNumber::PermissionDenied;
    case EMFILE:
    case ENFILE:
    case ENOSPC:  // no room for a new directory entry
    case EDQUOT: return ErrorNumber::TooManyFiles;
    case ENAMETOOLONG: return ErrorNumber::BadFileName;
    case ENXIO:
    case ENODEV: return ErrorNumber::DeviceUnavailable;
    case ENOMEDIUM: return ErrorNumber::DiskNotReady;
    case EFBIG: return ErrorNumber::DiskFull;
    default: return ErrorNumber::DeviceIoError;
  }
}

uint16_t WriteErrorNumber(int errorCode) {
  switch (errorCode) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorNumber::DiskFull;
    case EACCES:
    case EPERM:
    case EBADF: return ErrorNumber::PathFileAccessError;
    case EROFS: return ErrorNumber::PermissionDenied;
    case ENOMEDIUM: return ErrorNumber::DiskNotReady;
    case ENXIO:
    case ENODEV: return ErrorNumber::DeviceUnavailable;
    default: return ErrorNumber::DeviceIoError;
  }
}

}  // namespace varlok
