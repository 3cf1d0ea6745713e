/*
 * Polls a child with a non-blocking waitpid every 2 ms until it ends, and kills and reaps it once
 * the deadline has passed.
 */
#include "support/child_wait.h"

#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <thread>

namespace varlok::test {

// Fractions are cut off, so 0.4 ms left already gives 0.
int MillisecondsLeft(Deadline deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
          .count();
  return left > 0 ? static_cast<int>(left) : 0;
}

namespace {

ChildEnd EndOf(int status) {
  ChildEnd end;
  end.exited = WIFEXITED(status);
  end.status = end.exited ? WEXITSTATUS(status) : WTERMSIG(status);
  return end;
}

}  // namespace

ChildEnd AwaitChild(pid_t child, Deadline deadline) {
  int status = 0;
  for (;;) {
    const pid_t got = waitpid(child, &status, WNOHANG);
    if (got == child) return EndOf(status);
    if (got < 0 && errno != EINTR) return {};
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  kill(child, SIGKILL);
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // If the child ended between the last look and the kill, this is its own end, though timedOut is
  // still set.
  ChildEnd end = EndOf(status);
  end.timedOut = true;
  return end;
}

}  // namespace varlok::test
