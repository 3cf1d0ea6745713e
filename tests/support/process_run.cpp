#include "support/process_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <thread>

extern char** environ;

namespace varlok::test {

namespace fs = std::filesystem;

namespace {

// How often a run that is watched for stops or its first prompt is looked at.
constexpr int kLookEveryMs = 10;

// The test's environment with the run's own variables set over it.
std::vector<std::string> EnvironmentOf(const std::map<std::string, std::string>& extra) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!extra.count(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : extra) entries.push_back(name + "=" + value);
  return entries;
}

// The process's state letter in /proc ('S' while it waits, 'T' stopped);
// 0 once it is gone.
char ProcessState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto close = line.rfind(')');  // the name in parentheses may hold blanks
  return close == std::string::npos || close + 2 >= line.size() ? 0 : line[close + 2];
}

// Whether the child has stopped since the last look; the stop is taken, so
// each is seen once.
bool StoppedSinceLastLook(pid_t child) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(child), &info, WSTOPPED | WNOHANG) == 0 && info.si_pid == child;
}

// Whether the child has ended; it is left to be reaped.
bool HasEnded(pid_t child) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid == child;
}

}  // namespace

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
  int inputPipe[2] = {-1, -1};
  if (options.atFirstPrompt && pipe(inputPipe) != 0) {
    ADD_FAILURE() << "no pipe for varlok's input";
    return {};
  }
  // Made before the fork: the child only calls what is safe there.
  const std::vector<std::string> environment = EnvironmentOf(options.environment);
  std::vector<char*> envp;
  for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
  envp.push_back(nullptr);
  char* const argv[] = {const_cast<char*>(VARLOK_BINARY), nullptr};
  const pid_t child = fork();
  if (child == 0) {
    const int in = options.atFirstPrompt ? inputPipe[0] : open(inputPath.c_str(), O_RDONLY);
    if (in < 0) _exit(201);
    dup2(in, 0);
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (options.atFirstPrompt) {
      close(inputPipe[0]);
      close(inputPipe[1]);
    }
    if (options.user) {
      const passwd* entry = getpwuid(*options.user);
      if (setgid(entry ? entry->pw_gid : *options.user) != 0 || setuid(*options.user) != 0) _exit(203);
    }
    if (chdir(dir.c_str()) != 0) _exit(201);
    if (options.fileSizeLimit) {
      const rlimit limit{*options.fileSizeLimit, *options.fileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    if (options.umask) umask(*options.umask);
    execve(VARLOK_BINARY, argv, envp.data());
    _exit(202);
  }
  close(pipeFds[1]);
  int output = pipeFds[0];
  int sendTo = -1;
  if (options.atFirstPrompt) {
    close(inputPipe[0]);
    sendTo = inputPipe[1];
  }
  if (options.outputClosed) {
    close(output);
    output = -1;
  }
  const bool watched = options.whenStopped || sendTo >= 0;
  const Deadline deadline = DeadlineIn(options.timeLimit);
  ProcessResult result;
  char buffer[4096];
  for (;;) {
    if (output >= 0) {
      pollfd readable{output, POLLIN, 0};
      const int wait = MillisecondsLeft(deadline);
      const int ready = poll(&readable, 1, watched ? std::min(wait, kLookEveryMs) : wait);
      if (ready < 0 && errno != EINTR) break;
      if (ready > 0) {
        const ssize_t n = read(output, buffer, sizeof buffer);
        if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
        if (n == 0 || (n < 0 && errno != EINTR)) break;
      }
    } else {
      if (!options.whenStopped || HasEnded(child)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(kLookEveryMs));
    }
    if (sendTo >= 0 && !result.output.empty() && ProcessState(child) == 'S') {
      options.atFirstPrompt(child);
      // A run that has ended by then makes the write fail, not the test end.
      struct sigaction ignore {};
      struct sigaction saved {};
      ignore.sa_handler = SIG_IGN;
      sigaction(SIGPIPE, &ignore, &saved);
      const bool sent = write(sendTo, input.data(), input.size()) == static_cast<ssize_t>(input.size());
      sigaction(SIGPIPE, &saved, nullptr);
      EXPECT_TRUE(sent) << "the input did not go to varlok whole";
      close(sendTo);
      sendTo = -1;
    }
    if (options.whenStopped && StoppedSinceLastLook(child)) {
      if (options.closeOutputWhenStopped && output >= 0) {
        close(output);
        output = -1;
      }
      options.whenStopped(child);
      kill(child, SIGCONT);
    }
    if (MillisecondsLeft(deadline) == 0) break;  // the wait below kills it
  }
  if (output >= 0) close(output);
  if (sendTo >= 0) close(sendTo);
  const ChildEnd end = AwaitChild(child, deadline);
  result.exited = end.exited;
  result.status = end.status;
  result.timedOut = end.timedOut;
  if (end.timedOut) ADD_FAILURE() << "varlok was still running after " << options.timeLimit.count() << " s";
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
