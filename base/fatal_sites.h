#pragma once
// Every place that can end the run, with the address its report shows. They
// are all listed here so that no two share an address: kEveryFatalSite is
// checked for repeats when this header is compiled.

#include <array>
#include <cstddef>

#include "base/fatal_error.h"

namespace varlok {

namespace AppSite {
// Memory running out after the structure's storage was had.
inline constexpr FatalSite RunMemory{Segment::App, 0x0001};
}  // namespace AppSite

namespace ConsoleSite {
// The break key; the report row of a break shows no address.
inline constexpr FatalSite Break{Segment::Console, 0x0000};
inline constexpr FatalSite RedirectedInputEnded{Segment::Console, 0x0301};
inline constexpr FatalSite TerminalInputEnded{Segment::Console, 0x0302};
}  // namespace ConsoleSite

// Where the reply conversions raise their failures.
namespace ConversionSite {
inline constexpr FatalSite NumberOverflow{Segment::Console, 0x0201};
inline constexpr FatalSite IntegerMarkMismatch{Segment::Console, 0x0202};   // "%"
inline constexpr FatalSite LongMarkMismatch{Segment::Console, 0x0203};      // "&"
inline constexpr FatalSite CurrencyMarkMismatch{Segment::Console, 0x0204};  // "@"
inline constexpr FatalSite IntegerStoreOverflow{Segment::Console, 0x0205};
inline constexpr FatalSite SingleStoreOverflow{Segment::Console, 0x0206};
}  // namespace ConversionSite

namespace ShapeSite {
inline constexpr FatalSite RingAccess{Segment::Shape, 0x0001};
inline constexpr FatalSite SectorAccess{Segment::Shape, 0x0002};
inline constexpr FatalSite VerticalZero{Segment::Shape, 0x0003};
inline constexpr FatalSite HorizontalZero{Segment::Shape, 0x0004};
inline constexpr FatalSite Storage{Segment::Shape, 0x0005};
inline constexpr FatalSite StoreOverflow{Segment::Shape, 0x0006};
}  // namespace ShapeSite

namespace OutputSite {
inline constexpr FatalSite Create{Segment::Output, 0x0001};
inline constexpr FatalSite Write{Segment::Output, 0x0002};
inline constexpr FatalSite Close{Segment::Output, 0x0003};
inline constexpr FatalSite NameDrive{Segment::Output, 0x0011};
inline constexpr FatalSite NameCharacter{Segment::Output, 0x0012};
inline constexpr FatalSite NameDot{Segment::Output, 0x0013};
inline constexpr FatalSite CurrentDirectory{Segment::Output, 0x0014};
inline constexpr FatalSite FieldTooWide{Segment::Output, 0x0101};
inline constexpr FatalSite NoField{Segment::Output, 0x0102};
inline constexpr FatalSite NumberInStringField{Segment::Output, 0x0103};
}  // namespace OutputSite

inline constexpr std::array kEveryFatalSite{
    AppSite::RunMemory,
    ConsoleSite::Break,
    ConsoleSite::RedirectedInputEnded,
    ConsoleSite::TerminalInputEnded,
    ConversionSite::NumberOverflow,
    ConversionSite::IntegerMarkMismatch,
    ConversionSite::LongMarkMismatch,
    ConversionSite::CurrencyMarkMismatch,
    ConversionSite::IntegerStoreOverflow,
    ConversionSite::SingleStoreOverflow,
    ShapeSite::RingAccess,
    ShapeSite::SectorAccess,
    ShapeSite::VerticalZero,
    ShapeSite::HorizontalZero,
    ShapeSite::Storage,
    ShapeSite::StoreOverflow,
    OutputSite::Create,
    OutputSite::Write,
    OutputSite::Close,
    OutputSite::NameDrive,
    OutputSite::NameCharacter,
    OutputSite::NameDot,
    OutputSite::CurrentDirectory,
    OutputSite::FieldTooWide,
    OutputSite::NoField,
    OutputSite::NumberInStringField,
};

constexpr bool EveryFatalSiteIsUnique() {
  for (std::size_t i = 0; i < kEveryFatalSite.size(); ++i) {
    for (std::size_t j = i + 1; j < kEveryFatalSite.size(); ++j) {
      if (kEveryFatalSite[i] == kEveryFatalSite[j]) return false;
    }
  }
  return true;
}
static_assert(EveryFatalSiteIsUnique(), "two fatal sites share an address");

}  // namespace varlok
