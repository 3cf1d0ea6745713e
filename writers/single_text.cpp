/*
 * Copies a single's text from a stack buffer into a string.
 */
#include "writers/single_text.h"

namespace varlok {

std::string ExactSingleText(float value) {
  char text[kSingleTextSize];
  return std::string(text, LayOutSingle(text, value));
}

}  // namespace varlok
