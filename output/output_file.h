#pragma once
// The one output file of a run: created or replaced, written in large blocks,
// closed exactly once. Every failure ends the run with the matching file error.

#include <string>
#include <string_view>

#include "console/open_files.h"
#include "output/line_channel.h"

namespace varlok {

class OutputFile final : public LineChannel, public OpenFile {
 public:
  // Checks the name, then creates the file or empties the existing one.
  explicit OutputFile(const std::string& name);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Put(std::string_view text) override;
  void EndLine() override;  // CR LF
  void Close() override;    // writes what is buffered and closes; once only

 private:
  void WriteBuffer();
  void Fail(int errorCode);

  static constexpr std::size_t kBlockSize = 1 << 20;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace varlok
