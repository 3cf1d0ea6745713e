/*
 * Lays a single's digits out in a stack buffer and copies only the written part into a returned
 * string.
 */
#include "numbers/single_text.h"

#include <array>

namespace varlok {

std::string ExactSingleText(float value) {
  char text[kSingleTextSize];
  return std::string(text, LayOutSingle(text, value));
}

std::string ExactDoubleText(float value) {
  std::array<char, 32> text{};
  // A double's shortest text takes at most 24 bytes, so 32 always suffice and the error code needs
  // no check.
  const auto end = std::to_chars(text.data(), text.data() + text.size(), double{value}).ptr;
  return std::string(text.data(), end);
}

}  // namespace varlok
