// The built program under bad conditions: the disk filling up part way
// through a large run, an output directory that refuses the file, and an
// interrupt while a prompt waits on a real terminal. Each ends the run with a
// clear report (or the signal's own end) and leaves the terminal and the
// files in a known state.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/child_wait.h"
#include "support/process_run.h"
#include "support/prompts.h"
#include "support/run_texts.h"
#include "support/temp_directory.h"
#include "support/tmux_session.h"

namespace varlok {
namespace {

namespace fs = std::filesystem;
using test::ChildEnd;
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
// edges of the program's 256 KiB blocks, in the middle and one byte before the
// end. Each time the unfinished file is removed, so nothing is left, and the
// run ends with one "Disk full".
TEST(Faults, TheDiskFillingUpAnywhereInALargeRunEndsItWithDiskFull) {
  const ProcessResult whole = test::RunVarlok(kLargeRun);
  ASSERT_EQ(whole.status, 0) << whole.output;
  ASSERT_EQ(whole.files.count("VIMO.INC"), 1u);
  const std::string& full = whole.files.at("VIMO.INC");
  ASSERT_GT(full.size(), 3u << 20) << "the run is too small to fill several blocks";

  const rlim_t size = full.size();
  const rlim_t kBlock = 256 << 10;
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
  StartedVarlok(const fs::path& dir, const std::function<void(int input)>& before) {
    int input[2];
    int output[2];
    if (pipe(input) != 0) return;
    if (pipe(output) != 0) {
      close(input[0]);
      close(input[1]);
      return;
    }
    pid_ = fork();
    if (pid_ < 0) {
      for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
      return;
    }
    if (pid_ == 0) {
      dup2(input[0], 0);
      dup2(output[1], 1);
      for (int fd : {input[0], input[1], output[0], output[1]}) close(fd);
      if (chdir(dir.c_str()) != 0) _exit(201);
      before(0);
      execl(VARLOK_BINARY, VARLOK_BINARY, static_cast<char*>(nullptr));
      _exit(202);
    }
    close(input[0]);
    close(output[1]);
    in_ = input[1];
    out_ = output[0];
  }
  ~StartedVarlok() {
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    if (pid_ > 0 && !end_) test::AwaitChild(pid_, std::chrono::steady_clock::now());
  }
  StartedVarlok(const StartedVarlok&) = delete;
  StartedVarlok& operator=(const StartedVarlok&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // Reads the output until it holds text; false when the output ends or the
  // time runs out first.
  bool WaitForOutput(const std::string& text) { return ReadOutputUntil(text, DeadlineIn(kWaitLimit)); }
  // Waits until the program sleeps (waits for input); false when it ends first.
  bool WaitUntilWaiting() const {
    for (int i = 0; i < 1000; ++i) {
      std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
      std::string pid;
      std::string name;
      char state = 0;
      stat >> pid >> name >> state;
      if (state == 'S') return true;
      if (state == 'Z' || !stat) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // Writes the answers and ends the input.
  bool Send(const std::string& answers) {
    const bool sent = write(in_, answers.data(), answers.size()) == static_cast<ssize_t>(answers.size());
    close(in_);
    in_ = -1;
    return sent;
  }
  // Sends the answers and waits for the end of the run: its exit status.
  int Answer(const std::string& answers) {
    if (!Send(answers)) return -1;
    return Finish();
  }
  // Reads the output to its end and waits for the program to end: its exit
  // status, or 1000 + the signal that ended it. A program that goes on past
  // the deadline is killed and fails the test.
  int Finish() {
    const Deadline deadline = DeadlineIn(kWaitLimit);
    ReadOutputUntil({}, deadline);
    if (!end_) end_ = test::AwaitChild(pid_, deadline);
    EXPECT_FALSE(end_->timedOut) << "varlok was still running after " << kWaitLimit.count() << " s";
    return end_->exited ? end_->status : 1000 + end_->status;
  }
  // Whether the program has ended (without waiting for it).
  bool Ended() {
    if (!end_) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
      end_ = ChildEnd{WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status), false};
    }
    return true;
  }
  const std::string& output() const { return output_; }

 private:
  // Reads until the output holds text (all of it when text is empty).
  bool ReadOutputUntil(const std::string& text, Deadline deadline) {
    char buffer[512];
    while (text.empty() || output_.find(text) == std::string::npos) {
      if (outputEnded_) return false;
      pollfd readable{out_, POLLIN, 0};
      const int ready = poll(&readable, 1, MillisecondsLeft(deadline));
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
      const ssize_t got = read(out_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        outputEnded_ = true;
        return text.empty();
      }
      output_.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
  }

  pid_t pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  std::optional<ChildEnd> end_;
  bool outputEnded_ = false;
  std::string output_;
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

// The user's terminal holds the input while the output goes to a pipe that
// nobody reads any more (varlok | head, with head gone). The first write
// raises SIGPIPE while a reply is read in raw mode; the process ends by that
// signal and the terminal is back in line mode with echo.
TEST(Faults, AClosedOutputPipeLeavesTheTerminalInLineMode) {
  TempDirectory dir;
  int master = -1;
  int terminal = -1;
  ASSERT_EQ(openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
  int output[2];
  ASSERT_EQ(pipe(output), 0);
  close(output[0]);
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    ioctl(terminal, TIOCSCTTY, 0);
    dup2(terminal, 0);
    dup2(output[1], 1);
    close(output[1]);
    close(master);
    close(terminal);
    if (chdir(dir.path().c_str()) != 0) _exit(201);
    execl(VARLOK_BINARY, VARLOK_BINARY, static_cast<char*>(nullptr));
    _exit(202);
  }
  close(output[1]);
  // Read what the terminal shows, so the echo never blocks, until the child ends.
  int status = 0;
  const Deadline end = DeadlineIn(kWaitLimit);
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      ADD_FAILURE() << "varlok went on with its output gone";
      break;
    }
    pollfd readable{master, POLLIN, 0};
    char buffer[256];
    if (poll(&readable, 1, 20) > 0 && read(master, buffer, sizeof buffer) < 0) break;
  }
  termios mode{};
  ASSERT_EQ(tcgetattr(terminal, &mode), 0);
  close(master);
  close(terminal);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "status " << status;
  EXPECT_TRUE((mode.c_lflag & ICANON) != 0) << "the terminal is left without line editing";
  EXPECT_TRUE((mode.c_lflag & ECHO) != 0) << "the terminal is left without echo";
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// An interrupt signal (kill -INT, not the Ctrl+C key, which raw mode turns
// into a byte) while a prompt waits in raw mode: the signal ends the process
// at once, not as the break key does (no "Hit any key", no "*Break*"), and the
// terminal is back in line mode with echo for the shell. TerminalSession
// covers the termination and hang-up signals; the interrupt is the one signal
// that the break key could be mistaken for.
TEST(Faults, AnInterruptWhileAPromptWaitsRestoresTheTerminal) {
  if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  TempDirectory dir;
  test::TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor(prompt::kType));
  session.Type("1");
  // The echo shows the key was read in raw mode.
  ASSERT_TRUE(session.WaitFor(std::string(prompt::kType) + "1"));
  session.Signal(SIGINT);
  // Ended by the signal itself: the shell sees 128 + 2.
  EXPECT_TRUE(session.WaitFor("EXIT=130"));
  EXPECT_TRUE(session.WaitFor("MODE=icanon echo"));
  for (const std::string& row : session.Screen()) {
    EXPECT_EQ(row.find("Hit any key"), std::string::npos) << "an interrupt is no break key: " << row;
    EXPECT_EQ(row.find("*Break*"), std::string::npos) << "an interrupt is no break key: " << row;
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
}  // namespace varlok
