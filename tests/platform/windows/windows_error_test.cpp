// What each Windows error code of the output file becomes: the run's error on
// creating the file and on writing or closing it, the messages the Linux
// errors reach. Codes are the numbers Windows documents (winerror.h).

#include "platform/windows/windows_error.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "files/file_errors.h"
#include "support/message_numbers.h"

namespace varlok {
namespace {

using namespace test;  // the message numbers

struct Case {
  uint32_t code;
  const char* name;
  uint16_t onOpen;
  uint16_t onWrite;
};

const Case kCases[] = {
    {2, "ERROR_FILE_NOT_FOUND", kPathNotFound, kDeviceIoError},
    {3, "ERROR_PATH_NOT_FOUND", kPathNotFound, kDeviceIoError},
    {267, "ERROR_DIRECTORY", kPathNotFound, kDeviceIoError},
    {123, "ERROR_INVALID_NAME", kBadFileName, kDeviceIoError},
    {161, "ERROR_BAD_PATHNAME", kBadFileName, kDeviceIoError},
    {206, "ERROR_FILENAME_EXCED_RANGE", kBadFileName, kDeviceIoError},
    {5, "ERROR_ACCESS_DENIED", kAccessError, kAccessError},
    {1314, "ERROR_PRIVILEGE_NOT_HELD", kAccessError, kAccessError},
    {6, "ERROR_INVALID_HANDLE", kDeviceIoError, kAccessError},
    // A file locked by another program, and the write-protected disk.
    {32, "ERROR_SHARING_VIOLATION", kPermissionDenied, kDeviceIoError},
    {33, "ERROR_LOCK_VIOLATION", kPermissionDenied, kPermissionDenied},
    {1224, "ERROR_USER_MAPPED_FILE", kPermissionDenied, kDeviceIoError},
    {19, "ERROR_WRITE_PROTECT", kPermissionDenied, kPermissionDenied},
    {4, "ERROR_TOO_MANY_OPEN_FILES", kTooManyFiles, kDeviceIoError},
    {112, "ERROR_DISK_FULL", kTooManyFiles, kDiskFull},
    {39, "ERROR_HANDLE_DISK_FULL", kTooManyFiles, kDiskFull},
    {1295, "ERROR_DISK_QUOTA_EXCEEDED", kTooManyFiles, kDiskFull},
    {223, "ERROR_FILE_TOO_LARGE", kDiskFull, kDiskFull},
    {21, "ERROR_NOT_READY", kDiskNotReady, kDiskNotReady},
    {1112, "ERROR_NO_MEDIA_IN_DRIVE", kDiskNotReady, kDiskNotReady},
    {15, "ERROR_INVALID_DRIVE", kDeviceUnavailable, kDeviceUnavailable},
    {20, "ERROR_BAD_UNIT", kDeviceUnavailable, kDeviceUnavailable},
    {55, "ERROR_DEV_NOT_EXIST", kDeviceUnavailable, kDeviceUnavailable},
    {53, "ERROR_BAD_NETPATH", kDeviceUnavailable, kDeviceUnavailable},
    {80, "ERROR_FILE_EXISTS", kDeviceIoError, kDeviceIoError},
    {29, "ERROR_WRITE_FAULT", kDeviceIoError, kDeviceIoError},
    {0, "no error", kDeviceIoError, kDeviceIoError},
};

TEST(WindowsErrors, EachWindowsCodeBecomesTheRunsError) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OpenErrorNumber(WindowsError(c.code)), c.onOpen) << "creating the file";
    EXPECT_EQ(WriteErrorNumber(WindowsError(c.code)), c.onWrite) << "writing the file";
  }
}

}  // namespace
}  // namespace varlok
