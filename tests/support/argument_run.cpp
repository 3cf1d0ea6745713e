/*
 * Runs a program in a child process, in a directory the caller names, and hands back its output
 * and how it ended; a separate helper reads what a directory holds.
 */
#include "support/argument_run.h"

#include <unistd.h>

#include "support/child_run.h"
#include "support/file_text.h"

namespace varlok::test {

ArgumentRunResult RunProgram(const std::filesystem::path& dir, const std::string& program,
                             const std::vector<std::string>& arguments, std::optional<rlim_t> fileSizeLimit) {
  const Command command(program, arguments);
  const ChildRun run = RunInChild([&] {
    if (::chdir(dir.c_str()) != 0) return 120;
    if (fileSizeLimit) {
      const rlimit limit{*fileSizeLimit, *fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 122;
    }
    command.Exec();
    // Reached only when Exec returns, so the program did not start; 120, 121 and 122 tell apart
    // which step failed.
    return 121;
  });
  return {run.exited, run.status, run.timedOut, run.out, run.err};
}

ArgumentRunResult RunWithArguments(const std::filesystem::path& dir,
                                   const std::vector<std::string>& arguments,
                                   std::optional<rlim_t> fileSizeLimit) {
  return RunProgram(dir, VARLOK_BINARY, arguments, fileSizeLimit);
}

std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dir)) {
    // A subdirectory is not entered and maps to an empty string, just as an empty file does.
    files[entry.path().filename().string()] =
        entry.is_regular_file() ? ReadFile(entry.path()) : std::string();
  }
  return files;
}

}  // namespace varlok::test
