#include "support/child_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fstream>
#include <utility>

extern char** environ;

#if defined(VARLOK_COVERAGE)
// gcov's entry that writes a coverage build's counts (scripts/coverage.sh),
// which exit() writes and _exit skips.
extern "C" void __gcov_dump(void);
#endif

namespace varlok::test {

namespace fs = std::filesystem;

namespace {

// How long a wait for output goes before the child is looked at again: a
// stop does not show on the pipes.
constexpr int kLookEveryMs = 10;

// Status of a child whose standard streams could not be set up, and of one
// whose body threw: the child never goes on into the test that started it.
constexpr int kNoStreams = 125;
constexpr int kBodyThrew = 126;

#if defined(VARLOK_COVERAGE)
constexpr bool kCoverage = true;
#else
constexpr bool kCoverage = false;
#endif

// A coverage build's counts are rewritten in place at the end of each
// process: under a file-size limit below a counts file's size, the rewrite
// stops part way and leaves the file unreadable for every later run. Such a
// process writes none.
bool FileSizeIsLimited() {
  rlimit size{};
  return ::getrlimit(RLIMIT_FSIZE, &size) != 0 || size.rlim_cur != RLIM_INFINITY;
}

// The environment entries that send a program's counts to a folder of the
// build that nothing reads, and its complaints about them to /dev/null (the
// file for them may be past the limit). First, so that they come before the
// same names in the test's own environment.
char kComplaintsDropped[] = "GCOV_ERROR_FILE=/dev/null";
std::string& CountsDropped() {
  static std::string entry =
      "GCOV_PREFIX=" + (fs::path(VARLOK_BINARY).parent_path() / "dropped-counts").string();
  return entry;
}

// A coverage build's counts of what a child ran, written before it ends.
void WriteCounts() {
#if defined(VARLOK_COVERAGE)
  if (!FileSizeIsLimited()) __gcov_dump();
#endif
}

// Leaves -1 behind, so a second call does nothing and the destructor can follow Finish.
void CloseIfOpen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

Command::Command(std::string program, std::vector<std::string> arguments,
                 const std::map<std::string, std::string>& environment)
    : program_(std::move(program)), arguments_(std::move(arguments)) {
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (!environment.count(text.substr(0, text.find('=')))) environment_.push_back(text);
  }
  for (const auto& [name, value] : environment) environment_.push_back(name + "=" + value);
  argv_.push_back(program_.data());
  for (std::string& argument : arguments_) argv_.push_back(argument.data());
  argv_.push_back(nullptr);
  for (std::string& entry : environment_) envp_.push_back(entry.data());
  envp_.push_back(nullptr);
  if (kCoverage) {
    envpCountsDropped_ = envp_;
    envpCountsDropped_.insert(envpCountsDropped_.begin(), {CountsDropped().data(), kComplaintsDropped});
  }
}

void Command::Exec() const {
  const bool countsDropped = kCoverage && FileSizeIsLimited();
  ::execvpe(program_.c_str(), argv_.data(), countsDropped ? envpCountsDropped_.data() : envp_.data());
}

ChildProcess::ChildProcess(const std::function<int()>& body, ChildOptions options)
    : options_(std::move(options)), deadline_(DeadlineIn(options_.timeLimit)) {
  if (options_.input && !options_.inputPipe) {
    inputDir_.emplace();
    std::ofstream(inputDir_->path() / "stdin", std::ios::binary) << *options_.input;
  }
  const std::string inputPath = inputDir_ ? (inputDir_->path() / "stdin").string() : "/dev/null";
  int input[2] = {-1, -1};
  int output[2] = {-1, -1};
  int error[2] = {-1, -1};
  if ((options_.inputPipe && ::pipe2(input, O_CLOEXEC) != 0) || ::pipe2(output, O_CLOEXEC) != 0 ||
      ::pipe2(error, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipes for a child process";
    for (int fd : {input[0], input[1], output[0], output[1], error[0], error[1]}) {
      if (fd >= 0) ::close(fd);
    }
    return;
  }
  if (options_.outputClosed) CloseIfOpen(output[0]);
  pid_ = ::fork();
  if (pid_ == 0) {
    const int in = options_.inputPipe ? input[0] : ::open(inputPath.c_str(), O_RDONLY);
    if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(output[1], 1) < 0 || ::dup2(error[1], 2) < 0)
      ::_exit(kNoStreams);
    for (int fd : {input[0], input[1], output[0], output[1], error[0], error[1]}) {
      if (fd > 2) ::close(fd);
    }
    if (!options_.inputPipe && in > 2) ::close(in);
    for (int fd : options_.drained) ::close(fd);
    int status = kBodyThrew;
    try {
      status = body();
    } catch (...) {
    }
    WriteCounts();
    ::_exit(status);
  }
  for (int fd : {input[0], output[1], error[1]}) {
    if (fd >= 0) ::close(fd);
  }
  if (pid_ < 0) {
    ADD_FAILURE() << "cannot start a child process";
    for (int fd : {input[1], output[0], error[0]}) {
      if (fd >= 0) ::close(fd);
    }
    return;
  }
  in_ = input[1];
  out_ = output[0];
  err_ = error[0];
}

ChildProcess::~ChildProcess() {
  CloseIfOpen(in_);
  CloseIfOpen(out_);
  CloseIfOpen(err_);
  // A deadline of now makes AwaitChild look once and then kill.
  if (pid_ > 0 && !ended_) AwaitChild(pid_, std::chrono::steady_clock::now());
}

bool ChildProcess::Send(std::string_view bytes) {
  if (in_ < 0) return false;
  // A child that has ended makes the write fail, not the test end.
  struct sigaction ignore {};
  struct sigaction saved {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &saved);
  bool sent = true;
  while (sent && !bytes.empty()) {
    const ssize_t wrote = ::write(in_, bytes.data(), bytes.size());
    if (wrote < 0 && errno == EINTR) continue;
    sent = wrote > 0;
    // A write may take only part of the bytes; the next round sends the rest.
    if (sent) bytes.remove_prefix(static_cast<std::size_t>(wrote));
  }
  ::sigaction(SIGPIPE, &saved, nullptr);
  return sent;
}

void ChildProcess::CloseInput() { CloseIfOpen(in_); }

void ChildProcess::CloseOutput() { CloseIfOpen(out_); }

// Makes at most one read of 4096 bytes per ready descriptor. The result tells whether out_ or err_
// was open on entry; drained channels do not count.
bool ChildProcess::ReadReady(int waitMs) {
  std::vector<pollfd> fds;
  for (int fd : {out_, err_}) {
    if (fd >= 0) fds.push_back({fd, POLLIN, 0});
  }
  const bool anyOpen = !fds.empty();
  for (int fd : options_.drained) fds.push_back({fd, POLLIN, 0});
  if (fds.empty()) {
    // With nothing to poll, a short sleep keeps the callers' loops from spinning until the child
    // ends.
    if (waitMs > 0) ::usleep(static_cast<useconds_t>(std::min(waitMs, 2) * 1000));
    return false;
  }
  if (::poll(fds.data(), fds.size(), waitMs) <= 0) return anyOpen;
  char buffer[4096];
  for (const pollfd& fd : fds) {
    // poll also reports hang-ups and errors, which were not asked for; the read below then returns
    // 0 or fails, and that closes the pipe.
    if (fd.revents == 0) continue;
    const ssize_t got = ::read(fd.fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    const bool isOut = fd.fd == out_;
    if (!isOut && fd.fd != err_) {  // drained: dropped, and no longer watched once it ends
      if (got <= 0 && !(got < 0 && errno == EAGAIN)) std::erase(options_.drained, fd.fd);
      continue;
    }
    if (got > 0) {
      (isOut ? run_.out : run_.err).append(buffer, static_cast<std::size_t>(got));
    } else {
      CloseIfOpen(isOut ? out_ : err_);
    }
  }
  return anyOpen;
}

void ChildProcess::Look() {
  if (ended_ || pid_ <= 0) return;
  int status = 0;
  // WUNTRACED makes waitpid report stops as well as ends, and WNOHANG keeps it from blocking.
  const pid_t got = ::waitpid(pid_, &status, WNOHANG | WUNTRACED);
  if (got == pid_ && WIFSTOPPED(status)) {
    if (options_.whenStopped) {
      options_.whenStopped(*this);
      ::kill(pid_, SIGCONT);
      return;
    }
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    run_.stopped = true;
    run_.status = WSTOPSIG(status);
  } else if (got == pid_) {
    ended_ = true;
    run_.exited = WIFEXITED(status);
    run_.status = run_.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  } else if (got < 0 && errno != EINTR) {
    // With no such child to wait for, the run counts as ended and keeps status -1, so the waiting
    // loops finish.
    ended_ = true;
  }
}

bool ChildProcess::Ended() {
  Look();
  return ended_;
}

bool ChildProcess::WaitUntil(const std::function<bool()>& done, Deadline deadline) {
  // done() is tested before ended_, so output read in the same round in which the child's end was
  // seen still counts.
  while (!done()) {
    if (ended_ || MillisecondsLeft(deadline) == 0) return false;
    ReadReady(std::min(MillisecondsLeft(deadline), kLookEveryMs));
    Look();
  }
  return true;
}

bool ChildProcess::WaitForOutput(std::string_view text, Deadline deadline) {
  return WaitUntil([&] { return run_.out.find(text) != std::string::npos; }, deadline);
}

ChildRun ChildProcess::Finish() {
  if (pid_ <= 0) return run_;
  while (!ended_) {
    ReadReady(std::min(MillisecondsLeft(deadline_), kLookEveryMs));
    Look();
    if (!ended_ && MillisecondsLeft(deadline_) == 0) {
      // The deadline has passed, so AwaitChild looks once more before killing; timedOut is set
      // even if the child had just ended by itself.
      const ChildEnd end = AwaitChild(pid_, deadline_);  // kills it
      ended_ = true;
      run_.exited = end.exited;
      run_.status = end.status;
      run_.timedOut = true;
    }
  }
  // What the child wrote before it ended; a descendant that keeps the pipes
  // open cannot hold the test up.
  while ((out_ >= 0 || err_ >= 0) && MillisecondsLeft(deadline_) > 0) {
    // A round that adds no bytes ends the loop, even when a pipe is still open.
    const std::size_t before = run_.out.size() + run_.err.size();
    ReadReady(0);
    if (run_.out.size() + run_.err.size() == before) break;
  }
  CloseIfOpen(in_);
  CloseIfOpen(out_);
  CloseIfOpen(err_);
  if (run_.timedOut) ADD_FAILURE() << "a child process was still running at its time limit";
  return run_;
}

ChildRun RunInChild(const std::function<int()>& body, ChildOptions options) {
  ChildProcess child(body, std::move(options));
  return child.Finish();
}

}  // namespace varlok::test
