#include "writers/single_text.h"

#include <charconv>

namespace varlok {

// The plain form of to_chars is the shortest text that reads back exactly,
// in fixed or exponent notation, whichever is shorter.
char* LayOutSingle(char* at, float value) { return std::to_chars(at, at + kSingleTextSize, value).ptr; }

char* LayOutIndex(char* at, uint64_t value) { return std::to_chars(at, at + kIndexTextSize, value).ptr; }

std::string ExactSingleText(float value) {
  char text[kSingleTextSize];
  return std::string(text, LayOutSingle(text, value));
}

}  // namespace varlok
