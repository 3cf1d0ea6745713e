#pragma once
// The one way a test starts a process. The child runs a function: a piece of
// the program whose exit or signal the test observes, or a Command that puts
// another program (the built varlok, POV-Ray) in its place. Standard input
// is /dev/null, a file holding given bytes, or a pipe the test writes to;
// standard output and standard error are pipes the test reads. Every wait
// has a deadline, and a child still running at it is killed.
//
//   const ChildRun run = RunInChild([] { std::exit(3); });   // run.exited, run.status == 3

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/child_wait.h"
#include "support/temp_directory.h"

namespace varlok::test {

class ChildProcess;

struct ChildOptions {
  std::chrono::steady_clock::duration timeLimit = kRunLimit;
  // Standard input: these bytes, as a regular file read from its start;
  // /dev/null when not given.
  std::optional<std::string> input;
  bool inputPipe = false;  // standard input a pipe the test writes to (Send), in place of the above
  // Standard output a pipe whose reader is gone before the child starts: its
  // first write there raises SIGPIPE.
  bool outputClosed = false;
  // Called each time the child stops; it is continued (SIGCONT) afterwards.
  // Without it a stop ends the run: the child is killed and its end says so.
  std::function<void(ChildProcess&)> whenStopped;
  // The test's ends of other channels to the child (a pty's master): read
  // and dropped while the child runs, so that it never blocks on them, and
  // closed in the child.
  std::vector<int> drained;
};

struct ChildRun {
  bool exited = false;    // false when a signal ended it
  int status = -1;        // exit status, or the signal number (the stop signal when stopped)
  bool timedOut = false;  // killed at the time limit
  bool stopped = false;   // killed when it stopped with no one to continue it
  std::string out;        // the bytes of standard output
  std::string err;        // the bytes of standard error
};

// A program to run in a child, put together before the fork so that the
// child only calls exec.
class Command {
 public:
  // program is looked up on PATH unless it holds a "/"; environment holds
  // variables set over the test's own.
  Command(std::string program, std::vector<std::string> arguments,
          const std::map<std::string, std::string>& environment = {});
  // Replaces the child with the program; returns only when that failed.
  void Exec() const;

 private:
  std::string program_;
  std::vector<std::string> arguments_;
  std::vector<std::string> environment_;
  std::vector<char*> argv_;
  std::vector<char*> envp_;
  std::vector<char*> envpCountsDropped_;  // a coverage build's, for a run under a file-size limit
};

// A started child, for a test that acts while it runs.
class ChildProcess {
 public:
  // Starts body in a child; the child ends with the status body returns.
  ChildProcess(const std::function<int()>& body, ChildOptions options = {});
  ~ChildProcess();  // a child still running is killed
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Writes bytes to standard input (inputPipe); false when they did not all
  // go, the child having ended.
  bool Send(std::string_view bytes);
  void CloseInput();
  // Stops reading standard output: the child's next write there raises SIGPIPE.
  void CloseOutput();

  // Reads the outputs and looks after the child's stops until done() holds;
  // false when the child ends or the deadline passes first.
  bool WaitUntil(const std::function<bool()>& done, Deadline deadline);
  // WaitUntil standard output holds text.
  bool WaitForOutput(std::string_view text, Deadline deadline);
  const std::string& out() const { return run_.out; }

  // Whether the child has ended, without waiting for it.
  bool Ended();
  // Reads both outputs to their ends and waits for the child to end, handling
  // its stops; at the deadline it is killed.
  ChildRun Finish();

 private:
  // Reads what the pipes hold, waiting for it at most waitMs; false when
  // nothing is open any more.
  bool ReadReady(int waitMs);
  // Looks at the child once: takes its end or its stop.
  void Look();

  ChildOptions options_;
  Deadline deadline_;
  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  std::optional<TempDirectory> inputDir_;  // holds the file of the input bytes
  bool ended_ = false;
  ChildRun run_;
};

// Runs body in a child to its end: the one call for a test that only needs
// the outcome.
ChildRun RunInChild(const std::function<int()>& body, ChildOptions options = {});

}  // namespace varlok::test
