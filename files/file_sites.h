#pragma once
// The places in the output file and its name checks that can end the run,
// with the address its report shows.

#include <array>
#include <cstdint>

#include "base/fatal_error.h"

namespace varlok {
namespace FileSite {

// The output's segment in a report's address, shared with the number
// pictures: a failure there is a failure of the file being written.
inline constexpr uint16_t kSegment = 0x0005;

inline constexpr FatalSite Create{kSegment, 0x0001};
inline constexpr FatalSite Write{kSegment, 0x0002};
inline constexpr FatalSite Close{kSegment, 0x0003};
inline constexpr FatalSite NameDrive{kSegment, 0x0011};
inline constexpr FatalSite NameCharacter{kSegment, 0x0012};
inline constexpr FatalSite NameDot{kSegment, 0x0013};
inline constexpr FatalSite CurrentDirectory{kSegment, 0x0014};

inline constexpr std::array kEvery{Create, Write, Close, NameDrive, NameCharacter, NameDot, CurrentDirectory};
static_assert(SitesAreDistinct(kEvery), "two file sites share an address");
}  // namespace FileSite
}  // namespace varlok
