#pragma once
// Where whole lines of text go: the output file or the console. Each channel
// ends a line its own way (the file with CR LF; the console with its line end).

#include <cstddef>
#include <string_view>

namespace varlok {

class LineChannel {
 public:
  virtual ~LineChannel() = default;
  virtual void Put(std::string_view text) = 0;
  virtual void EndLine() = 0;
};

}  // namespace varlok
