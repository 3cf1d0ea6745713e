#pragma once
// A line channel that keeps everything written to it, each line ended with CR LF as in a file.

#include <string>
#include <string_view>
#include <vector>

#include "base/line_channel.h"

namespace varlok::test {

class CaptureChannel : public LineChannel {
 public:
  void Put(std::string_view text) override { text_ += text; }
  void EndLine() override { text_ += "\r\n"; }

  const std::string& text() const { return text_; }
  // The lines without their CR LF; text left after the last CR LF is a line of its own.
  std::vector<std::string> Lines() const;

 private:
  std::string text_;
};

// A line channel that only counts lines, for runs too large to keep.
class CountingChannel : public LineChannel {
 public:
  void Put(std::string_view) override {}
  void EndLine() override { ++lineCount_; }
  long lineCount() const { return lineCount_; }

 private:
  long lineCount_ = 0;
};

}  // namespace varlok::test
