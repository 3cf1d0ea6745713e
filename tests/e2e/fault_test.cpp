// The built program under bad conditions: the disk filling up part way
// through a large run, an output directory that refuses the file, signals and
// odd input while a prompt waits, a file that opens slowly. Each ends the run
// with a clear report (or the signal's own end) and leaves the files in a
// known state. The faults on a real terminal are in terminal_fault_test.cpp.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/process_run.h"
#include "support/process_state.h"
#include "support/prompts.h"
#include "support/run_texts.h"
#include "support/temp_directory.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::Deadline;
using test::DeadlineIn;
using test::MillisecondsLeft;
using test::ProcessResult;
using test::ReportRow;
using test::TempDirectory;
using test::WorkingLines;
namespace prompt = test::prompt;

// How long a test waits for the program to show something or to end.
constexpr std::chrono::seconds kWaitLimit{10};

// A dome of 200 rings and 200 sectors with links, nodes and panes: about 20 MB.
constexpr const char* kLargeRun = "\n\n\n\n200\n200\n\n\n\n\n\n\n\n";

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Occurrences(const std::string& text, const std::string& piece) {
  int count = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

// The disk fills up at many points of one large run: in the header, at the
// edges of the program's 128 KiB blocks, in the middle and one byte before the
// end. Each time the unfinished file is removed, so nothing is left, and the
// run ends with one "Disk full".
TEST(Faults, TheDiskFillingUpAnywhereInALargeRunEndsItWithDiskFull) {
  const ProcessResult whole = test::RunVarlok(kLargeRun);
  ASSERT_EQ(whole.status, 0) << whole.output;
  ASSERT_EQ(whole.files.count("VIMO.INC"), 1u);
  const std::string& full = whole.files.at("VIMO.INC");
  ASSERT_GT(full.size(), 3u << 20) << "the run is too small to fill several blocks";

  const rlim_t size = full.size();
  const rlim_t kBlock = 128 << 10;
  const std::vector<rlim_t> limits = {0,    1,          48,     49,         50,         511,      512,
                                      4096, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock, size / 2, size - 1};
  for (rlim_t limit : limits) {
    SCOPED_TRACE("file size limit " + std::to_string(limit));
    TempDirectory dir;
    const ProcessResult run = test::RunVarlokIn(dir.path(), kLargeRun, {.fileSizeLimit = limit});
    EXPECT_TRUE(run.exited) << "ended by signal " << run.status;
    EXPECT_EQ(run.status, 255);
    EXPECT_TRUE(EndsWith(run.output, WorkingLines() + ReportRow("Disk full", "0005:0002")))
        << run.output.substr(run.output.size() > 200 ? run.output.size() - 200 : 0);
    EXPECT_EQ(Occurrences(run.output, "Disk full"), 1);
    EXPECT_EQ(run.output.find("Elements Generated"), std::string::npos);
    EXPECT_TRUE(run.entries.empty()) << "the unfinished file was left behind";
  }

  // A file that just fills the limit is complete: no error.
  TempDirectory dir;
  const ProcessResult exact = test::RunVarlokIn(dir.path(), kLargeRun, {.fileSizeLimit = size});
  EXPECT_EQ(exact.status, 0);
  EXPECT_TRUE(EndsWith(exact.output, "Elements Generated: Links=80,000 Nodes=40,001 Panes= 79800\r\n\r\n"));
  EXPECT_TRUE(exact.files.count("VIMO.INC") && exact.files.at("VIMO.INC") == full);
}

// Whether chattr could make the directory immutable (root ignores its mode bits).
bool MakeImmutable(const fs::path& dir, bool immutable) {
  const std::string command =
      std::string("chattr ") + (immutable ? "+i" : "-i") + " '" + dir.string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

// The output directory refuses new files: "Path/File access error" right
// after "Working ......", and nothing is created.
TEST(Faults, ADirectoryThatRefusesTheFileIsAnAccessError) {
  TempDirectory dir;
  ProcessResult run;
  if (geteuid() != 0) {
    chmod(dir.path().c_str(), 0555);
    run = test::RunVarlokIn(dir.path(), "\n\n\n\n\n\n\n\n\n\n\n\n\n");
    chmod(dir.path().c_str(), 0700);
  } else if (MakeImmutable(dir.path(), true)) {
    run = test::RunVarlokIn(dir.path(), "\n\n\n\n\n\n\n\n\n\n\n\n\n");
    MakeImmutable(dir.path(), false);
  } else if (const passwd* nobody = getpwnam("nobody")) {
    // No chattr here: the directory's mode bits hold for an ordinary user.
    chmod(dir.path().c_str(), 0555);
    run = test::RunVarlokIn(dir.path(), "\n\n\n\n\n\n\n\n\n\n\n\n\n", {.user = nobody->pw_uid});
    chmod(dir.path().c_str(), 0700);
    if (run.exited && (run.status == 202 || run.status == 203)) {
      GTEST_SKIP() << "varlok cannot be started as user nobody here (" << VARLOK_BINARY << ")";
    }
  } else {
    GTEST_SKIP() << "running as root, without chattr +i and without a user nobody: no directory refuses root";
  }
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 255);
  EXPECT_TRUE(EndsWith(run.output, WorkingLines() + ReportRow("Path/File access error", "0005:0001")))
      << run.output;
  EXPECT_TRUE(run.files.empty());
}

// varlok started by hand: standard input and output are pipes held by the
// test, so it can act between the first prompt and the answers. Every wait
// has a deadline: a program that hangs fails the test and is killed.
class StartedVarlok {
 public:
  // before runs in the child just before the program starts.
  StartedVarlok(const fs::path& dir, const std::function<void(int input)>& before)
      : varlok_(VARLOK_BINARY, {}),
        child_(
            [this, dir, before] {
              if (chdir(dir.c_str()) != 0) return 201;
              before(0);
              varlok_.Exec();
              return 202;
            },
            {.inputPipe = true}) {}

  bool started() const { return child_.started(); }
  pid_t pid() const { return child_.pid(); }
  // Reads the output until it holds text; false when the output ends or the
  // time runs out first.
  bool WaitForOutput(const std::string& text) { return child_.WaitForOutput(text, DeadlineIn(kWaitLimit)); }
  // Waits until the program sleeps (waits for input); false when it ends first.
  bool WaitUntilWaiting() {
    return child_.WaitUntil(
        [&] {
          const std::optional<test::ProcessState> state = test::StateOf(child_.pid());
          return state && state->state == 'S';
        },
        DeadlineIn(kWaitLimit));
  }
  // Writes the answers and ends the input.
  bool Send(const std::string& answers) {
    const bool sent = child_.Send(answers);
    child_.CloseInput();
    return sent;
  }
  // Sends the answers and waits for the end of the run: its exit status.
  int Answer(const std::string& answers) {
    if (!Send(answers)) return -1;
    return Finish();
  }
  // Reads the output to its end and waits for the program to end: its exit
  // status, or 1000 + the signal that ended it. A program that goes on past
  // its time limit is killed and fails the test.
  int Finish() {
    const test::ChildRun run = child_.Finish();
    return run.exited ? run.status : 1000 + run.status;
  }
  // Whether the program has ended (without waiting for it).
  bool Ended() { return child_.Ended(); }
  const std::string& output() const { return child_.out(); }

 private:
  test::Command varlok_;
  test::ChildProcess child_;
};

constexpr const char* kDefaultAnswers = "\r\r\r\r\r\r\r\r\r\r\r\r\r";
constexpr const char* kDefaultSummary = "Elements Generated: Links=   400 Nodes=   201 Panes=   380";

// Started with a hang-up ignored (nohup, or a script's background job): the
// hang-up stays ignored while a prompt waits, and the run completes.
TEST(Faults, AHangUpIgnoredFromTheStartStaysIgnored) {
  TempDirectory dir;
  StartedVarlok run(dir.path(), [](int) { std::signal(SIGHUP, SIG_IGN); });
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.WaitForOutput(prompt::kType));
  ASSERT_EQ(kill(run.pid(), SIGHUP), 0);
  EXPECT_EQ(run.Answer(kDefaultAnswers), 0) << run.output();
  EXPECT_NE(run.output().find(kDefaultSummary), std::string::npos) << run.output();
}

// Standard input left non-blocking by whoever started the program: a reply
// that has not arrived yet is waited for, not taken as the end of the input.
TEST(Faults, NonBlockingInputIsWaitedFor) {
  TempDirectory dir;
  StartedVarlok run(dir.path(), [](int input) { fcntl(input, F_SETFL, fcntl(input, F_GETFL) | O_NONBLOCK); });
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.WaitForOutput(prompt::kType));
  // The answers come only once the program waits for them.
  ASSERT_TRUE(run.WaitUntilWaiting()) << run.output();
  EXPECT_EQ(run.Answer(kDefaultAnswers), 0) << run.output();
  EXPECT_NE(run.output().find(kDefaultSummary), std::string::npos) << run.output();
  EXPECT_TRUE(fs::exists(dir.path() / "VIMO.INC"));
}

// Everything the program writes into the named pipe at path, read until it
// closes the pipe; nothing when the program ends without opening it or no
// writer comes by the deadline. The pipe is opened without waiting for a
// writer, so a program that never opens it cannot hold up the test.
std::optional<std::string> ReadNamedPipe(const fs::path& path, StartedVarlok& run, Deadline deadline) {
  const int reader = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (reader < 0) return std::nullopt;
  std::string written;
  bool writerCame = false;
  bool closed = false;
  char buffer[4096];
  while (!closed) {
    // Until a writer has opened it, the pipe shows neither data nor a hang-up.
    pollfd readable{reader, POLLIN, 0};
    const int ready = poll(&readable, 1, std::min(MillisecondsLeft(deadline), 20));
    if (ready < 0 && errno != EINTR) break;
    if (ready > 0) {
      writerCame = true;
      const ssize_t got = read(reader, buffer, sizeof buffer);
      if (got > 0) written.append(buffer, static_cast<std::size_t>(got));
      closed = got == 0;
      if (got < 0 && errno != EAGAIN && errno != EINTR) break;
      continue;
    }
    // Checked after an empty poll, so that a writer that came and went just
    // before the program ended is still seen by the next poll.
    if (ready == 0 && !writerCame && run.Ended()) {
      pollfd last{reader, POLLIN, 0};
      if (poll(&last, 1, 0) == 0) break;
    }
    if (MillisecondsLeft(deadline) == 0) break;
  }
  close(reader);
  if (!closed) return std::nullopt;
  return written;
}

// Creating the file can take its time (here a named pipe in its place, which
// opens only once a reader comes): "Working ......" is already shown then.
TEST(Faults, WorkingIsShownBeforeTheFileIsCreated) {
  TempDirectory dir;
  const fs::path file = dir.path() / "VIMO.INC";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  StartedVarlok run(dir.path(), [](int) {});
  ASSERT_TRUE(run.started());
  ASSERT_TRUE(run.Send(kDefaultAnswers));
  // Only then is the pipe opened, which lets the program go on: a program
  // that creates the file first waits for a reader and never shows it.
  ASSERT_TRUE(run.WaitForOutput(std::string(prompt::kWorking) + "\r\n")) << run.output();
  const std::optional<std::string> written = ReadNamedPipe(file, run, DeadlineIn(kWaitLimit));
  EXPECT_EQ(run.Finish(), 0) << run.output();
  ASSERT_TRUE(written) << "varlok did not write " << file << " to its end";
  EXPECT_TRUE(written->starts_with(test::kSceneHeader));
  EXPECT_TRUE(written->ends_with("}\r\n"));
}

}  // namespace
}  // namespace varlok
