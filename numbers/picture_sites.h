#pragma once
// The places in the number pictures that can end the run, with the address
// its report shows.

#include <array>
#include <cstdint>

#include "base/fatal_error.h"

namespace varlok {
namespace PictureSite {

// The output's segment, shared with the file the pictures are written to;
// the pictures take the offsets from 0x0100.
inline constexpr uint16_t kSegment = 0x0005;

inline constexpr FatalSite FieldTooWide{kSegment, 0x0101};
inline constexpr FatalSite NoField{kSegment, 0x0102};
inline constexpr FatalSite NumberInStringField{kSegment, 0x0103};

inline constexpr std::array kEvery{FieldTooWide, NoField, NumberInStringField};
static_assert(SitesAreDistinct(kEvery), "two picture sites share an address");
}  // namespace PictureSite
}  // namespace varlok
