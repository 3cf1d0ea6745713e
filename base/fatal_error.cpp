/*
 * Throws a failure as a bare number and site, and separately maps such a number to its text, so
 * raising a failure builds no message string.
 */
#include "base/fatal_error.h"

namespace varlok {

// The throw is unconditional because the declaration is [[noreturn]]: a path that returned would
// be undefined behaviour. The number is not checked, so one without a message is thrown all the
// same.
void FatalError(uint16_t number, FatalSite site) { throw RunEnded(number, site); }

// Every view returned points at a string literal, so it stays valid after the call and has nothing
// to free.
std::string_view ErrorMessage(uint16_t number) {
  switch (number) {
    case ErrorNumber::IllegalFunctionCall: return "Illegal function call";
    case ErrorNumber::Overflow: return "Overflow";
    case ErrorNumber::OutOfMemory: return "Out of memory";
    case ErrorNumber::SubscriptOutOfRange: return "Subscript out of range";
    case ErrorNumber::DivisionByZero: return "Division by zero";
    case ErrorNumber::TypeMismatch: return "Type mismatch";
    case ErrorNumber::DeviceFault: return "Device fault";
    case ErrorNumber::InternalError: return "Internal error";
    case ErrorNumber::DeviceIoError: return "Device I/O error";
    case ErrorNumber::DiskFull: return "Disk full";
    case ErrorNumber::InputPastEndOfFile: return "Input past end of file";
    case ErrorNumber::BadFileName: return "Bad file name";
    case ErrorNumber::TooManyFiles: return "Too many files";
    case ErrorNumber::DeviceUnavailable: return "Device unavailable";
    case ErrorNumber::PermissionDenied: return "Permission denied";
    case ErrorNumber::DiskNotReady: return "Disk not ready";
    case ErrorNumber::DiskMediaError: return "Disk-media error";
    case ErrorNumber::PathFileAccessError: return "Path/File access error";
    case ErrorNumber::PathNotFound: return "Path not found";
    case ErrorNumber::StrutPastStock: return "Strut longer than stock";
    // A constant added to ErrorNumber without a case above still compiles and ends up here, as 10
    // and Break (0xFF00) do.
    default: return "Unprintable error";
  }
}

}  // namespace varlok
