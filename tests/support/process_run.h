#pragma once
// Runs the built varlok in a directory, its standard input fed from bytes
// and its standard output captured, through the tests' one runner
// (child_run.h); a run that stops between blocks or waits at its first
// prompt can be acted on there.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/child_wait.h"
#include "support/file_text.h"
#include "support/temp_directory.h"

namespace varlok::test {

struct ProcessResult {
  bool exited = false;                       // false when a signal ended it
  int status = -1;                           // exit status, or the signal number
  bool timedOut = false;                     // killed at the time limit (a test failure of its own)
  std::string output;                        // the bytes of standard output
  std::map<std::string, std::string> files;  // every regular file left in the directory
  std::vector<std::string> entries;          // the name of everything left in it, in order
};

struct ProcessOptions {
  std::optional<rlim_t> fileSizeLimit;                        // RLIMIT_FSIZE, with SIGXFSZ at its default
  std::function<void(const std::filesystem::path&)> prepare;  // called on the directory first
  std::optional<uid_t> user;                                  // run as this user (and its group)
  std::chrono::seconds timeLimit = kRunLimit;
  std::optional<mode_t> umask;                     // the run's file mode creation mask
  std::map<std::string, std::string> environment;  // set for the run, besides the test's own
  // Called with the process once it waits for its first reply: standard input
  // is then a pipe, and the input is written to it only afterwards.
  std::function<void(pid_t)> atFirstPrompt;
  // Called each time the run stops itself (SIGSTOP); it is continued after.
  std::function<void(pid_t)> whenStopped;
  bool closeOutputWhenStopped = false;  // the reader of standard output goes away at the first stop
  bool outputClosed = false;            // standard output is a pipe that nobody reads from the start
};

// Runs varlok in dir with input as its standard input. Standard output is a
// pipe, so a file-size limit holds for the output file alone. A run still
// going at the time limit is killed and fails the current test.
ProcessResult RunVarlokIn(const std::filesystem::path& dir, const std::string& input,
                          const ProcessOptions& options = {});

// Runs varlok in a fresh temporary directory.
ProcessResult RunVarlok(const std::string& input, const ProcessOptions& options = {});

}  // namespace varlok::test
