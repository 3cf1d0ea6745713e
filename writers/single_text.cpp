#include <cstdio>
#include <string>

#include "writers/single_text.h"

namespace varlok {

std::string ExactSingleText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

}  // namespace varlok
