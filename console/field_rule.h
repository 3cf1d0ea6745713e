#pragma once
// From the typed line to the reply text: the line must hold exactly one field.
//
//   ""            -> ""          "  5  "     -> "5"
//   "\"  5\""     -> "  5"       "1,5"       -> malformed
//   "\"1,5\""     -> "1,5"       "\"ab  "    -> "ab  " (no closing quote: all of the rest)
//   "\"x\"y"      -> malformed   "\"x\"  "   -> "x"
//   "a\"b"        -> "a\"b"      (a quote after the first non-blank is ordinary)

#include <optional>
#include <string>
#include <string_view>

namespace varlok {

// The reply text of the line, or nullopt when the line is malformed.
std::optional<std::string> ExtractField(std::string_view line);

}  // namespace varlok
