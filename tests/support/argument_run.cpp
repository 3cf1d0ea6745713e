#include "support/argument_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include "support/child_wait.h"
#include "support/file_text.h"

namespace varlok::test {

ArgumentRunResult RunProgram(const std::filesystem::path& dir, const std::string& program,
                             const std::vector<std::string>& arguments, std::optional<rlim_t> fileSizeLimit) {
  int outPipe[2];
  int errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) ADD_FAILURE() << "pipe";
  const pid_t child = fork();
  if (child == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    close(outPipe[0]);
    close(errPipe[0]);
    if (chdir(dir.c_str()) != 0) _exit(120);
    if (fileSizeLimit) {
      const rlimit limit{*fileSizeLimit, *fileSizeLimit};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(122);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(program.c_str(), argv.data());
    _exit(121);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  const Deadline deadline = DeadlineIn(kRunLimit);
  ArgumentRunResult result;
  pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
  std::string* texts[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    const int ready = poll(fds, 2, MillisecondsLeft(deadline));
    if (ready <= 0) break;  // the deadline: AwaitChild kills the child
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        texts[i]->append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
  const ChildEnd end = AwaitChild(child, deadline);
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  result.exited = end.exited;
  result.status = end.status;
  result.timedOut = end.timedOut;
  EXPECT_FALSE(result.timedOut) << "the run did not end";
  return result;
}

ArgumentRunResult RunWithArguments(const std::filesystem::path& dir,
                                   const std::vector<std::string>& arguments,
                                   std::optional<rlim_t> fileSizeLimit) {
  return RunProgram(dir, VARLOK_BINARY, arguments, fileSizeLimit);
}

std::map<std::string, std::string> FilesIn(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dir)) {
    files[entry.path().filename().string()] =
        entry.is_regular_file() ? ReadFile(entry.path()) : std::string();
  }
  return files;
}

}  // namespace varlok::test
