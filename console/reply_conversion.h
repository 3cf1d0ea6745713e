#pragma once
// Turning a reply text into what the dialogue stores: a 64-bit real read from
// the start of the text, an upper-cased switch text, and the value a real takes
// in a 16-bit integer field or a single field. Texts are byte strings; no byte
// is special. Failures end the run through FatalError.

#include <cstdint>
#include <string>
#include <string_view>

#include "console/fatal_error.h"

namespace varlok {

// Where the conversions raise their failures.
namespace ConversionSite {
inline constexpr FatalSite NumberOverflow{Segment::Console, 0x0201};
inline constexpr FatalSite IntegerMarkMismatch{Segment::Console, 0x0202};  // "%"
inline constexpr FatalSite LongMarkMismatch{Segment::Console, 0x0203};     // "&"
inline constexpr FatalSite CurrencyMarkMismatch{Segment::Console, 0x0204}; // "@"
inline constexpr FatalSite IntegerStoreOverflow{Segment::Console, 0x0205};
inline constexpr FatalSite SingleStoreOverflow{Segment::Console, 0x0206};
}  // namespace ConversionSite

// The number at the start of text; 0 when there is none. Decimal numbers may
// have blanks anywhere inside, a point and an exponent after "E" or "D";
// "&H", "&O" and "&" start hexadecimal and octal numbers. A following "#" or
// "!" is ignored; "%", "&" and "@" end the run with "Type mismatch" unless the
// number fits the type they name. A value that would be infinite as a double
// ends the run with "Overflow". Never gives negative zero.
double LeadingNumber(std::string_view text);

// text with a to z made A to Z; every other byte unchanged.
std::string UpperCaseText(std::string_view text);

// value rounded to the nearest whole number, ties to even; "Overflow" outside
// -32768..32767.
int16_t StoreAsInteger(double value);

// value rounded to the nearest single, ties to even; "Overflow" when that
// would be infinite; tiny values become denormal or 0.
float StoreAsSingle(double value);

}  // namespace varlok
