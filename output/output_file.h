#pragma once
// The one output file of a run: created or replaced, written in large blocks,
// closed exactly once. Every failure ends the run with the matching file error.
//
// Lines go into one fixed buffer, which the writers may fill in place (Room);
// the buffer goes to the file whenever it has no room for the next line.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "base/line_channel.h"
#include "base/open_files.h"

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

  static constexpr std::size_t kBlockSize = 1 << 20;

 protected:
  char* MakeRoom(std::size_t size) override;

 private:
  void WriteBuffer();
  void WriteAll(const char* data, std::size_t size);
  void Fail(int errorCode);

  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace varlok
