#pragma once
// The places in the console that can end the run, with the address its
// report shows: the break key, the end of the input, the reply conversions.

#include <array>
#include <cstdint>

#include "base/fatal_error.h"

namespace varlok {
namespace ConsoleSite {

// The console's segment in a report's address.
inline constexpr uint16_t kSegment = 0x0002;

// The break key; the report row of a break shows no address.
inline constexpr FatalSite Break{kSegment, 0x0000};
inline constexpr FatalSite RedirectedInputEnded{kSegment, 0x0301};
inline constexpr FatalSite TerminalInputEnded{kSegment, 0x0302};

// Where the reply conversions raise their failures.
inline constexpr FatalSite NumberOverflow{kSegment, 0x0201};
inline constexpr FatalSite IntegerMarkMismatch{kSegment, 0x0202};   // "%"
inline constexpr FatalSite LongMarkMismatch{kSegment, 0x0203};      // "&"
inline constexpr FatalSite CurrencyMarkMismatch{kSegment, 0x0204};  // "@"
inline constexpr FatalSite IntegerStoreOverflow{kSegment, 0x0205};
inline constexpr FatalSite SingleStoreOverflow{kSegment, 0x0206};

inline constexpr std::array kEvery{
    Break,
    RedirectedInputEnded,
    TerminalInputEnded,
    NumberOverflow,
    IntegerMarkMismatch,
    LongMarkMismatch,
    CurrencyMarkMismatch,
    IntegerStoreOverflow,
    SingleStoreOverflow,
};
static_assert(SitesAreDistinct(kEvery), "two console sites share an address");
}  // namespace ConsoleSite
}  // namespace varlok
