#pragma once
// The screen shows every byte of a reply as its code page 437 glyph, so a
// control character typed into a reply appears as a symbol (Ctrl+A as a
// smiling face) and never reaches the terminal as a control byte.
//
//   Cp437Glyph('A')  -> "A"
//   Cp437Glyph(1)    -> "\u263A" (smiling face), as UTF-8
//   Cp437Glyph(0x82) -> "\u00E9" (e with acute), as UTF-8

#include <cstdint>
#include <string_view>

namespace varlok {

// The UTF-8 text of the glyph of one byte; one screen column wide.
std::string_view Cp437Glyph(uint8_t byte);

}  // namespace varlok
