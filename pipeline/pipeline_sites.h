#pragma once
// The places in the run's pipeline that can end the run, with the address
// its report shows.

#include <array>
#include <cstdint>

#include "base/fatal_error.h"

namespace varlok {
namespace PipelineSite {

// The run's own segment in a report's address.
inline constexpr uint16_t kSegment = 0x0001;

// Memory running out after the structure's storage was had.
inline constexpr FatalSite RunMemory{kSegment, 0x0001};
// Any other failure that reached the run without a site of its own (a
// standard exception that names no file).
inline constexpr FatalSite RunFault{kSegment, 0x0002};
// A strut of the cut list longer than the --stock its boards are cut from.
inline constexpr FatalSite StrutPastStock{kSegment, 0x0003};

inline constexpr std::array kEvery{RunMemory, RunFault, StrutPastStock};
static_assert(SitesAreDistinct(kEvery), "two pipeline sites share an address");
}  // namespace PipelineSite
}  // namespace varlok
