#pragma once
// What the kernel tells of a running process or thread (/proc), so that a
// test can wait for a program to reach a state instead of sleeping: stopped,
// or blocked reading its terminal with no signal left to handle.

#include <sys/types.h>

#include <optional>
#include <string>

namespace varlok::test {

struct ProcessState {
  char state = '?';  // R running, S sleeping, T stopped, Z ended, ...
  pid_t processGroup = 0;
  pid_t session = 0;
  bool signalPending = false;  // sent and not yet handled
  // The descriptor a blocking read() waits on, when that is where it stands.
  std::optional<int> readingFrom;

  // "S, group 12, session 12, reading 0", for failure messages.
  std::string Text() const;
};

// The state of a process, or of one thread by its id; nullopt once it is gone.
std::optional<ProcessState> StateOf(pid_t id);

// The first child of a process, 0 when it has none.
pid_t FirstChildOf(pid_t parent);

}  // namespace varlok::test
