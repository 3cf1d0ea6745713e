#pragma once
// The characters that count as blanks in a reply. Around a field and before a
// number they are the space, the tab and the line feed; inside a decimal
// number, and before its type mark, a carriage return is passed over as well.

namespace varlok {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

constexpr bool IsBlankInNumber(char c) { return IsBlank(c) || c == '\r'; }

}  // namespace varlok
