#pragma once
// Runs the built varlok as a separate process in a fresh temporary directory,
// its standard input fed from bytes and its standard output captured.

#include <sys/resource.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace varlok::test {

class TempDirectory {
 public:
  TempDirectory();
  ~TempDirectory();
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct ProcessResult {
  bool exited = false;  // false when a signal ended it
  int status = -1;      // exit status, or the signal number
  std::string output;   // the bytes of standard output
  std::map<std::string, std::string> files;  // every regular file left in the directory
};

struct ProcessOptions {
  std::optional<rlim_t> fileSizeLimit;  // RLIMIT_FSIZE, with SIGXFSZ at its default
  std::function<void(const std::filesystem::path&)> prepare;  // called on the directory first
  std::optional<uid_t> user;  // run as this user (and its group)
};

// Runs varlok in dir with input as its standard input. Standard output is a
// pipe, so a file-size limit holds for the output file alone.
ProcessResult RunVarlokIn(const std::filesystem::path& dir, const std::string& input,
                          const ProcessOptions& options = {});

// Runs varlok in a fresh temporary directory.
ProcessResult RunVarlok(const std::string& input, const ProcessOptions& options = {});

std::string ReadFile(const std::filesystem::path& path);

// The lines of a file whose lines end with CR LF; a last line without its line
// end is marked "<no line end>".
std::vector<std::string> CrlfLines(const std::string& file);

}  // namespace varlok::test
