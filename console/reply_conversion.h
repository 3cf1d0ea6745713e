#pragma once
// Turning a reply text into what the dialogue stores: a 64-bit real read from
// the start of the text, an upper-cased switch text, and the value a real takes
// in a 16-bit integer field or a single field. Texts are byte strings; no byte
// is special. Failures end the run through FatalError.

#include <cstdint>
#include <string>
#include <string_view>

#include "base/fatal_error.h"

namespace varlok {

// The number at the start of text; 0 when there is none. Decimal numbers may
// have blanks anywhere inside, a point and an exponent after "E" or "D";
// "&H", "&O" and "&" start hexadecimal and octal numbers. A following "#" or
// "!" is ignored; "%", "&" and "@" end the run with "Type mismatch" unless the
// number fits the type they name. A value that would be infinite as a double
// ends the run with "Overflow". Never gives negative zero.
double LeadingNumber(std::string_view text);

// value rounded to the nearest whole number, ties to even; "Overflow" outside
// -32768..32767.
int16_t StoreAsInteger(double value);

// value rounded to the nearest single, ties to even; "Overflow" when that
// would be infinite; tiny values become denormal or 0.
float StoreAsSingle(double value);

}  // namespace varlok
