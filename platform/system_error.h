#pragma once
// Why a call to the system failed, in terms every system can give: each
// platform's folder maps its own codes onto these, and the program decides
// what each means for the run.

namespace varlok {

enum class SystemError {
  None,                   // the call succeeded
  NotFound,               // no such file or directory
  NotADirectory,          // a directory part of the path is none
  LinkLoop,               // a loop of symbolic links, or too long a chain
  AccessDenied,           // refused by the file's or a directory's mode
  NotPermitted,           // refused by the system
  IsADirectory,
  BadDescriptor,
  ReadOnlyFileSystem,     // the write-protected disk
  TextBusy,               // a program that is running
  Busy,                   // a device or file in use
  Locked,                 // held by another program against writing or replacing
  TooManyOpenFiles,       // of this process
  TooManyOpenFilesInSystem,
  NoSpace,                // no room for the bytes, or for a new directory entry
  QuotaExceeded,
  FileTooLarge,
  NameTooLong,
  InvalidName,            // a name the file system cannot hold ("a?b", "con:")
  NoSuchDeviceOrAddress,
  NoSuchDevice,
  NoMedium,
  AlreadyExists,
  Other,
};

}  // namespace varlok
