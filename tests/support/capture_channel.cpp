#include "support/capture_channel.h"

namespace varlok::test {

std::vector<std::string> CaptureChannel::Lines() const {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = text_.find("\r\n"); end != std::string::npos; end = text_.find("\r\n", start)) {
    lines.push_back(text_.substr(start, end - start));
    start = end + 2;
  }
  if (start < text_.size()) lines.push_back(text_.substr(start));
  return lines;
}

}  // namespace varlok::test
