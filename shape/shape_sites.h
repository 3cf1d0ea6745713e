#pragma once
// The places in the shape that can end the run, with the address its report shows.

#include <array>
#include <cstdint>

#include "base/fatal_error.h"

namespace varlok {
namespace ShapeSite {

// The shape's segment in a report's address.
inline constexpr uint16_t kSegment = 0x0003;

inline constexpr FatalSite RingAccess{kSegment, 0x0001};
inline constexpr FatalSite SectorAccess{kSegment, 0x0002};
inline constexpr FatalSite VerticalZero{kSegment, 0x0003};
inline constexpr FatalSite HorizontalZero{kSegment, 0x0004};
inline constexpr FatalSite Storage{kSegment, 0x0005};
inline constexpr FatalSite StoreOverflow{kSegment, 0x0006};

inline constexpr std::array kEvery{RingAccess,     SectorAccess, VerticalZero,
                                   HorizontalZero, Storage,      StoreOverflow};
static_assert(SitesAreDistinct(kEvery), "two shape sites share an address");
}  // namespace ShapeSite
}  // namespace varlok
