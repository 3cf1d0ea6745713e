#include "support/paused_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "support/child_wait.h"

extern char** environ;

namespace varlok::test {

namespace {

constexpr char kPauseHook[] = "VARLOK_TEST_PAUSE_BETWEEN_BLOCKS";

// Kills the child once the time limit passes, unless it is told first that
// the child has ended.
class Watchdog {
 public:
  explicit Watchdog(pid_t child)
      : thread_([this, child] {
          std::unique_lock lock(mutex_);
          if (!ended_.wait_until(lock, DeadlineIn(kRunLimit), [this] { return done_; })) {
            fired_ = true;
            kill(child, SIGKILL);
          }
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

  bool fired() {
    const std::lock_guard lock(mutex_);
    return fired_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  bool fired_ = false;
  std::thread thread_;
};

// Reads the two pipes to their ends, so that the run never waits on a full one.
void ReadBoth(int out, int err, ArgumentRunResult& result) {
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  std::string* texts[2] = {&result.out, &result.err};
  int open = 2;
  while (open > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open;
      } else {
        texts[i]->append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
}

}  // namespace

ArgumentRunResult RunPausedBetweenBlocks(const std::filesystem::path& dir,
                                         const std::vector<std::string>& arguments,
                                         const std::function<void(int)>& atStop) {
  ArgumentRunResult result;
  int outPipe[2];
  int errPipe[2];
  if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe";
    return result;
  }
  // Made before the fork: the child only calls what is safe there.
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!std::string_view(*entry).starts_with(std::string(kPauseHook) + "="))
      environment.emplace_back(*entry);
  }
  environment.push_back(std::string(kPauseHook) + "=1");
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<char*> argv{const_cast<char*>(VARLOK_BINARY)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    if (devNull < 0 || dup2(devNull, 0) < 0 || dup2(outPipe[1], 1) < 0 || dup2(errPipe[1], 2) < 0) _exit(120);
    if (chdir(dir.c_str()) != 0) _exit(120);
    execve(VARLOK_BINARY, argv.data(), envp.data());
    _exit(121);
  }
  close(outPipe[1]);
  close(errPipe[1]);
  if (child < 0) {
    close(outPipe[0]);
    close(errPipe[0]);
    ADD_FAILURE() << "fork";
    return result;
  }
  Watchdog watchdog(child);
  std::thread reader(ReadBoth, outPipe[0], errPipe[0], std::ref(result));
  int stops = 0;
  int status = 0;
  for (;;) {
    const pid_t got = waitpid(child, &status, WUNTRACED);
    if (got < 0 && errno == EINTR) continue;
    if (got != child) {
      ADD_FAILURE() << "waitpid";
      break;
    }
    if (!WIFSTOPPED(status)) break;
    atStop(++stops);
    kill(child, SIGCONT);
  }
  reader.join();
  result.exited = WIFEXITED(status);
  result.status = result.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  result.timedOut = watchdog.fired();
  EXPECT_FALSE(result.timedOut) << "the run did not end";
  return result;
}

}  // namespace varlok::test
