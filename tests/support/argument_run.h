#pragma once
// Runs the built varlok with arguments, as a script does: standard input
// empty, standard output and standard error captured apart.

#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace varlok::test {

struct ArgumentRunResult {
  bool exited = false;    // false when a signal ended it
  int status = -1;        // exit status, or the signal number
  bool timedOut = false;  // killed at the time limit (a test failure of its own)
  std::string out;
  std::string err;
};

// Runs program (looked up on PATH unless it holds a "/") in dir with the
// arguments; a file-size limit, when given, holds with SIGXFSZ at its
// default. A run still going at the time limit is killed and fails the
// current test.
ArgumentRunResult RunProgram(const std::filesystem::path& dir, const std::string& program,
                             const std::vector<std::string>& arguments,
                             std::optional<rlim_t> fileSizeLimit = std::nullopt);

// RunProgram for the built varlok.
ArgumentRunResult RunWithArguments(const std::filesystem::path& dir,
                                   const std::vector<std::string>& arguments,
                                   std::optional<rlim_t> fileSizeLimit = std::nullopt);

// Every entry of dir by name, with the bytes of those that are regular files.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir);

}  // namespace varlok::test
