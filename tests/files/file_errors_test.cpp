// What each system error code of the output file becomes: the run's error on
// creating the file and on writing or closing it, through the platform's
// error for the code. Every code the maps name is a row, and codes they do
// not name fall to "Device I/O error".

#include "files/file_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>

#include "platform/posix/errno_error.h"
#include "support/message_numbers.h"

namespace varlok {
namespace {

using namespace test;  // the message numbers

struct Case {
  int code;
  const char* name;
  uint16_t onOpen;   // the file cannot be created
  uint16_t onWrite;  // a block cannot be written, or the file closed
};

// A code far from every errno value.
constexpr int kNoSuchCode = 4095;

const Case kCases[] = {
    // A directory part that does not exist, is no directory, or cannot be
    // followed (a loop of symbolic links): the path is not found.
    {ENOENT, "ENOENT", kPathNotFound, kDeviceIoError},
    {ENOTDIR, "ENOTDIR", kPathNotFound, kDeviceIoError},
    {ELOOP, "ELOOP", kPathNotFound, kDeviceIoError},
    // Access refused: by mode, by the system, or a directory of that name.
    {EACCES, "EACCES", kAccessError, kAccessError},
    {EPERM, "EPERM", kAccessError, kAccessError},
    {EISDIR, "EISDIR", kAccessError, kDeviceIoError},
    {EBADF, "EBADF", kDeviceIoError, kAccessError},
    // The write-protected disk, and a file another program holds.
    {EROFS, "EROFS", kPermissionDenied, kPermissionDenied},
    {ETXTBSY, "ETXTBSY", kPermissionDenied, kDeviceIoError},
    {EBUSY, "EBUSY", kPermissionDenied, kDeviceIoError},
    // No more open files, or no room for a new directory entry.
    {EMFILE, "EMFILE", kTooManyFiles, kDeviceIoError},
    {ENFILE, "ENFILE", kTooManyFiles, kDeviceIoError},
    {ENOSPC, "ENOSPC", kTooManyFiles, kDiskFull},
    {EDQUOT, "EDQUOT", kTooManyFiles, kDiskFull},
    // The file cannot grow.
    {EFBIG, "EFBIG", kDiskFull, kDiskFull},
    {ENAMETOOLONG, "ENAMETOOLONG", kBadFileName, kDeviceIoError},
    // The unit does not exist, and the drive not ready.
    {ENXIO, "ENXIO", kDeviceUnavailable, kDeviceUnavailable},
    {ENODEV, "ENODEV", kDeviceUnavailable, kDeviceUnavailable},
    {ENOMEDIUM, "ENOMEDIUM", kDiskNotReady, kDiskNotReady},
    // Any other failure.
    {EEXIST, "EEXIST", kDeviceIoError, kDeviceIoError},
    {EIO, "EIO", kDeviceIoError, kDeviceIoError},
    {EINVAL, "EINVAL", kDeviceIoError, kDeviceIoError},
    {0, "no error code", kDeviceIoError, kDeviceIoError},
    {kNoSuchCode, "a code no errno has", kDeviceIoError, kDeviceIoError},
};

TEST(FileErrors, EachSystemCodeBecomesTheRunsError) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OpenErrorNumber(ErrnoError(c.code)), c.onOpen) << "creating the file";
    EXPECT_EQ(WriteErrorNumber(ErrnoError(c.code)), c.onWrite) << "writing the file";
  }
}

}  // namespace
}  // namespace varlok
