/*
 * Translates errno values into SystemError with one switch, so that code outside the POSIX files
 * can tell failures apart without errno. The caller passes errno as it stood right after the
 * failing call, since a later call may overwrite it.
 */
#include "platform/posix/errno_error.h"

#include <cerrno>

namespace varlok {

SystemError ErrnoError(int code) {
  switch (code) {
    case ENOENT: return SystemError::NotFound;
    case ENOTDIR: return SystemError::NotADirectory;
    case ELOOP: return SystemError::LinkLoop;
    case EACCES: return SystemError::AccessDenied;
    case EPERM: return SystemError::NotPermitted;
    case EISDIR: return SystemError::IsADirectory;
    case EBADF: return SystemError::BadDescriptor;
    case EROFS: return SystemError::ReadOnlyFileSystem;
    case ETXTBSY: return SystemError::TextBusy;
    case EBUSY: return SystemError::Busy;
    case EMFILE: return SystemError::TooManyOpenFiles;
    case ENFILE: return SystemError::TooManyOpenFilesInSystem;
    case ENOSPC: return SystemError::NoSpace;
    case EDQUOT: return SystemError::QuotaExceeded;
    case EFBIG: return SystemError::FileTooLarge;
    case ENAMETOOLONG: return SystemError::NameTooLong;
    case ENXIO: return SystemError::NoSuchDeviceOrAddress;
    case ENODEV: return SystemError::NoSuchDevice;
    case ENOMEDIUM: return SystemError::NoMedium;
    case EEXIST: return SystemError::AlreadyExists;
    // 0 also ends here and not at None, so success has to be settled before the call, as
    // CloseDescriptor does.
    default: return SystemError::Other;
  }
}

}  // namespace varlok
