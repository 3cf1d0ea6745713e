#include "support/process_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

namespace varlok::test {

namespace fs = std::filesystem;

ProcessResult RunVarlokIn(const fs::path& dir, const std::string& input, const ProcessOptions& options) {
  if (options.prepare) options.prepare(dir);
  TempDirectory inputDir;
  const fs::path inputPath = inputDir / "stdin";
  {
    std::ofstream in(inputPath, std::ios::binary);
    in << input;
  }
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    ADD_FAILURE() << "no pipe for varlok's output";
    return {};
  }
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(inputPath.c_str(), O_RDONLY);
    if (in < 0) _exit(201);
    dup2(in, 0);
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (options.user) {
      const passwd* entry = getpwuid(*options.user);
      if (setgid(entry ? entry->pw_gid : *options.user) != 0 || setuid(*options.user) != 0) _exit(203);
    }
    if (chdir(dir.c_str()) != 0) _exit(201);
    if (options.fileSizeLimit) {
      const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execl(VARLOK_BINARY, VARLOK_BINARY, static_cast<char*>(nullptr));
    _exit(202);
  }
  close(pipeFds[1]);
  const Deadline deadline = DeadlineIn(options.timeLimit);
  ProcessResult result;
  char buffer[4096];
  for (;;) {
    pollfd readable{pipeFds[0], POLLIN, 0};
    const int ready = poll(&readable, 1, MillisecondsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;  // the time is up: the wait below kills it
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
    if (n == 0 || (n < 0 && errno != EINTR)) break;
  }
  close(pipeFds[0]);
  const ChildEnd end = AwaitChild(child, deadline);
  result.exited = end.exited;
  result.status = end.status;
  result.timedOut = end.timedOut;
  if (end.timedOut) ADD_FAILURE() << "varlok was still running after " << options.timeLimit.count() << " s";
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) result.files[entry.path().filename().string()] = ReadFile(entry.path());
  }
  return result;
}

ProcessResult RunVarlok(const std::string& input, const ProcessOptions& options) {
  TempDirectory dir;
  return RunVarlokIn(dir.path(), input, options);
}

}  // namespace varlok::test
