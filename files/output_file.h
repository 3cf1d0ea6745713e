#pragma once
// The one output file of a run: written in large blocks, closed exactly once.
// A regular file is replaced only once the new one is complete (see
// output_target.h); every failure ends the run with the matching file error.
//
// Lines go into one fixed buffer, which the writers may fill in place (Room).
// Every write but the last is one whole block at a block boundary of the file:
// lines are laid out past the block's end into a slack area, the block is
// written, and what lies past it moves to the front.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "base/fatal_error.h"
#include "base/line_channel.h"
#include "base/open_files.h"
#include "files/output_target.h"
#include "platform/system_error.h"

namespace varlok {

// Where a run's file goes and how its name is taken.
enum class OutputPlace {
  CheckedName,     // the name passes the dialogue's checks (file_name.h)
  NameAsGiven,     // the name exactly as given, every byte of it
  StandardOutput,  // no name: standard output, written as it is
};

class OutputFile final : public LineChannel, public OpenFile {
 public:
  // Checks the name as place asks, then opens where the file's bytes go.
  explicit OutputFile(const std::string& name, OutputPlace place = OutputPlace::CheckedName);
  // A file not closed by then leaves the target as it was.
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void Put(std::string_view text) override;
  void EndLine() override;  // CR LF
  // Writes what is buffered and closes; a new file then takes the target's
  // place. Once only.
  void Close();
  // After a fatal error: a new file is removed, so the target stays as it was;
  // a target written in place writes out what is buffered and closes.
  void CloseAfterFailure() override;

  // Small: every page of the buffer a run touches is a page fault, and a
  // buffer this size stays in the cache between the lines and the write.
  static constexpr std::size_t kBlockSize = 128 << 10;
  // Room past the block for the line that crosses its end. A writer that asks
  // for more room than this in one piece puts its line instead.
  static constexpr std::size_t kSlackSize = 8 << 10;

 protected:
  char* MakeRoom(std::size_t size) override;

 private:
  char* BufferEnd() const { return buffer_.get() + kBlockSize + kSlackSize; }
  std::size_t Filled() const { return static_cast<std::size_t>(roomNext() - buffer_.get()); }
  void WriteBlock();
  void WriteRest();
  void WriteAll(const char* data, std::size_t size);
  [[noreturn]] void Fail(SystemError error, FatalSite site);
  SystemError CloseTarget();

  OutputTarget target_;
  std::unique_ptr<char[]> buffer_;
};

}  // namespace varlok
