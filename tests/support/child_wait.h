#pragma once
// Waiting for a child process with a deadline, so that a program that hangs
// fails its test instead of holding it up.

#include <sys/types.h>

#include <chrono>

namespace varlok::test {

using Deadline = std::chrono::steady_clock::time_point;

// The time a test gives one run of a program, however large the run: far
// beyond what any run here takes, even under the sanitizers on a loaded machine.
inline constexpr std::chrono::seconds kRunLimit{120};

inline Deadline DeadlineIn(std::chrono::steady_clock::duration limit) {
  return std::chrono::steady_clock::now() + limit;
}

// Milliseconds left until the deadline, for poll(): 0 once it has passed.
int MillisecondsLeft(Deadline deadline);

struct ChildEnd {
  bool exited = false;    // false when a signal ended it
  int status = -1;        // exit status, or the signal number
  bool timedOut = false;  // it had not ended by the deadline and was killed
};

// Waits for the child to end; one still running at the deadline is killed
// with SIGKILL (and reaped).
ChildEnd AwaitChild(pid_t child, Deadline deadline);

}  // namespace varlok::test
