#pragma once
// The numbers of the run's file error messages, written out by hand from the
// message table, for the tests of what each system error becomes.

#include <cstdint>

namespace varlok::test {

constexpr uint16_t kPathNotFound = 76;
constexpr uint16_t kAccessError = 75;  // "Path/File access error"
constexpr uint16_t kPermissionDenied = 70;
constexpr uint16_t kDiskNotReady = 71;
constexpr uint16_t kDeviceUnavailable = 68;
constexpr uint16_t kTooManyFiles = 67;
constexpr uint16_t kBadFileName = 64;
constexpr uint16_t kDiskFull = 61;
constexpr uint16_t kDeviceIoError = 57;

}  // namespace varlok::test
