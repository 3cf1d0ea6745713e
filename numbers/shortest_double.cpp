/*
 * Writes a double's text with std::to_chars and returns its length; no '\0' is added, so the
 * length alone marks the end.
 */
#include "numbers/shortest_double.h"

#include <algorithm>
#include <charconv>

namespace varlok {

std::size_t ShortestDoubleInto(char (&text)[kShortestDoubleRoom], double value) {
  const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
  return static_cast<std::size_t>(end.ptr - text);
}

std::size_t SignificantInto(char (&text)[kShortestDoubleRoom], double value, int digits) {
  // A digits of 0 is raised to 1, and 20 lowered to 17.
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, std::clamp(digits, 1, 17));
  return static_cast<std::size_t>(end.ptr - text);
}

}  // namespace varlok
