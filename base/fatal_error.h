#pragma once
// The one way a failure ends the run.
//
// Code that meets a failure calls FatalError(number, site). That throws a
// RunEnded, which unwinds to the run sequence; there the report is written, the
// open files closed, the end pause held and the exit status chosen
// (EndRunWithError). Unit tests catch RunEnded and look at its number and site
// without the process exiting.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace varlok {

// Error numbers of the message table.
namespace ErrorNumber {
inline constexpr uint16_t IllegalFunctionCall = 5;
inline constexpr uint16_t Overflow = 6;
inline constexpr uint16_t OutOfMemory = 7;
inline constexpr uint16_t SubscriptOutOfRange = 9;
inline constexpr uint16_t DivisionByZero = 11;
inline constexpr uint16_t TypeMismatch = 13;
inline constexpr uint16_t DeviceFault = 25;
inline constexpr uint16_t InternalError = 51;
inline constexpr uint16_t DeviceIoError = 57;
inline constexpr uint16_t DiskFull = 61;
inline constexpr uint16_t InputPastEndOfFile = 62;
inline constexpr uint16_t BadFileName = 64;
inline constexpr uint16_t TooManyFiles = 67;
inline constexpr uint16_t DeviceUnavailable = 68;
inline constexpr uint16_t PermissionDenied = 70;
inline constexpr uint16_t DiskNotReady = 71;
inline constexpr uint16_t DiskMediaError = 72;
inline constexpr uint16_t PathFileAccessError = 75;
inline constexpr uint16_t PathNotFound = 76;
// varlok's own: the cut list's boards cannot hold one of its struts.
inline constexpr uint16_t StrutPastStock = 100;
// The break key's own number: its high byte is set, so no message row has it.
inline constexpr uint16_t Break = 0xFF00;
}  // namespace ErrorNumber

// Where a failure was raised, shown after "at address" as SSSS:OOOO. The
// segment names the subsystem, the offset the raising place within it; both
// are fixed in the code, so a report names the same place on every run. Each
// folder declares its own sites, in its *_sites.h.
struct FatalSite {
  uint16_t segment;
  uint16_t offset;
  friend bool operator==(FatalSite, FatalSite) = default;
};

// Whether no two of sites share an address: each folder checks its own sites
// with it when their header is compiled.
constexpr bool SitesAreDistinct(std::span<const FatalSite> sites) {
  for (std::size_t i = 0; i < sites.size(); ++i) {
    for (std::size_t j = i + 1; j < sites.size(); ++j) {
      if (sites[i] == sites[j]) return false;
    }
  }
  return true;
}

// Thrown by FatalError and by the break key; caught only by the run pipeline (and by tests).
class RunEnded {
 public:
  RunEnded(uint16_t number, FatalSite site) : number_(number), site_(site) {}
  uint16_t number() const { return number_; }
  FatalSite site() const { return site_; }
  bool isBreak() const { return number_ == ErrorNumber::Break; }

 private:
  uint16_t number_;
  FatalSite site_;
};

// Ends the run with a fatal error: never returns.
[[noreturn]] void FatalError(uint16_t number, FatalSite site);

// The message text of an error number; "Unprintable error" for a number without a row.
std::string_view ErrorMessage(uint16_t number);

}  // namespace varlok
