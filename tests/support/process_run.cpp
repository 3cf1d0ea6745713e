/*
 * Runs the built program in a child process and gathers what it printed and what it left in its
 * directory. The options are turned into child settings first, then the child applies user,
 * directory, size limit and mask to itself before it becomes the program. Input is either given up
 * front or held back until the first prompt, and the directory is read after the child has
 * finished.
 */
#include "support/process_run.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <utility>

#include "support/child_run.h"

namespace varlok::test {

namespace fs = std::filesystem;

namespace {

// The process's state letter in /proc ('S' while it waits, 'T' stopped);
// 0 once it is gone.
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto close = line.rfind(')');  // the name in parentheses may hold blanks
  // From "12 (varlok) S 1" the letter two places after the parenthesis is S; a file that did not
  // open leaves the line empty and gives 0.
  return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

}  // namespace

ProcessResult RunVarlokIn(const fs::path& dir, const std::string& input, const ProcessOptions& options) {
  if (options.prepare) options.prepare(dir);
  ChildOptions childOptions;
  childOptions.timeLimit = options.timeLimit;
  childOptions.outputClosed = options.outputClosed;
  if (options.atFirstPrompt) {
    childOptions.inputPipe = true;
  } else {
    childOptions.input = input;
  }
  if (options.whenStopped) {
    childOptions.whenStopped = [&options](ChildProcess& child) {
      if (options.closeOutputWhenStopped) child.CloseOutput();
      options.whenStopped(child.pid());
    };
  }
  const Command command(VARLOK_BINARY, {}, options.environment);
  ChildProcess child(
      [&] {
        if (options.user) {
          const passwd* entry = getpwuid(*options.user);
          // The group goes first, because a process that has given up root may no longer change
          // it. A user without a passwd entry uses its number as the group too.
          if (setgid(entry ? entry->pw_gid : *options.user) != 0 || setuid(*options.user) != 0) return 203;
        }
        if (chdir(dir.c_str()) != 0) return 201;
        if (options.fileSizeLimit) {
          const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
          setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (options.umask) umask(*options.umask);
        command.Exec();
        return 202;
      },
      std::move(childOptions));
  if (options.atFirstPrompt) {
    // Once the first prompt is shown and the run waits for its reply.
    if (child.WaitUntil([&] { return !child.out().empty() && ProcessState(child.pid()) == 'S'; },
                        DeadlineIn(options.timeLimit))) {
      options.atFirstPrompt(child.pid());
      EXPECT_TRUE(child.Send(input)) << "the input did not go to varlok whole";
    }
    // Closed also when the prompt did not come, so that a program still reading meets end of
    // input.
    child.CloseInput();
  }
  ProcessResult result;
  const ChildRun run = child.Finish();
  result.exited = run.exited;
  result.status = run.status;
  result.timedOut = run.timedOut;
  result.output = run.out;
  for (const auto& entry : fs::directory_iterator(dir)) {
    result.entries.push_back(entry.path().filename().string());
    if (entry.is_regular_file()) result.files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  std::sort(result.entries.begin(), result.entries.end());
  return result;
}

ProcessResult RunVarlok(const std::string& input, const ProcessOptions& options) {
  TempDirectory dir;
  return RunVarlokIn(dir.path(), input, options);
}

}  // namespace varlok::test
