/*
 * Runs varlok in a detached tmux session by means of shell command lines: input goes out through
 * send-keys, and the screen comes back as captured text. The constructor fixes the name that later
 * commands address, then asks the new session for its socket and the shell's pid. Waits on the
 * screen poll Capture through WaitUntil; waits on the process go through WaitForProcess, which
 * looks up the shell's child afresh on each poll, as it may not exist yet.
 */
#include "support/tmux_session.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <thread>

#include "support/process_state.h"

namespace varlok::test {
namespace {

using Clock = std::chrono::steady_clock;

// Between two looks at the screen: short against any wait, long enough not
// to keep a core busy with tmux commands.
constexpr std::chrono::milliseconds kPollInterval{10};

// Makes one shell word of any text. A single quote cannot stand inside single quotes, so each one
// closes the quoting, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Collects standard output only and drops the exit status. A pipe that cannot be opened gives the
// same empty string as a command that prints nothing.
std::string CommandOutput(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

int Run(const std::string& command) { return std::system(command.c_str()); }

// Blank lines in the middle are kept, so a row's index stays its place on the screen; a final
// newline adds no extra line.
std::vector<std::string> Lines(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::string TmuxScreen::Text() const {
  std::string text;
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Keeps the bars of rows 0 to 9 in line with those of the two-digit rows.
    if (row < 10) text += ' ';
    text.append(std::to_string(row)).append("|").append(rows[row]).append("\n");
  }
  return text.append("cursor at row ")
      .append(std::to_string(cursorRow))
      .append(", column ")
      .append(std::to_string(cursorColumn));
}

// Each session has a tmux server of its own (its own socket, no user
// configuration): sessions of tests running in parallel never share a server,
// so one test ending its server cannot take another test's session with it.
std::string TmuxSession::Tmux() const { return "tmux -f /dev/null -L " + name_ + " "; }

bool TmuxAvailable() { return Run("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::filesystem::path& dir, int columns, int rows,
                         const std::string& launcher) {
  // The count tells apart the sessions of one process, the pid those of test processes running at
  // once.
  static int count = 0;
  name_ = "varlok-test-" + std::to_string(getpid()) + "-" + std::to_string(++count);
  // The launcher goes in unquoted so that the shell can split it into a command and its arguments.
  const std::string start = launcher.empty() ? Quoted(VARLOK_BINARY) : launcher + " " + Quoted(VARLOK_BINARY);
  // The shell stays after varlok has ended, so that its last screen can still be read.
  const std::string script =
      "cd " + Quoted(dir.string()) + " && " + start +
      "; echo EXIT=$?; "
      "echo MODE=$(stty -a | tr ' ;' '\\n\\n' | grep -x -e '-\\?icanon' -e '-\\?echo'); "
      "sleep 600";
  // The script is quoted as a whole, over the quoting within it: the shell run here removes the
  // outer layer, and the one in the pane the inner.
  Run(Tmux() + "new-session -d -s " + name_ + " -x " + std::to_string(columns) + " -y " +
      std::to_string(rows) + " " + Quoted(script));
  socket_ = Display("#{socket_path}");
  const std::string shell = Display("#{pane_pid}");
  // With no answer from tmux, stol would throw; 0 marks that there is no shell to look under.
  shell_ = shell.empty() ? 0 : static_cast<pid_t>(std::stol(shell));
}

TmuxSession::~TmuxSession() {
  Run(Tmux() + "kill-server 2>/dev/null");
  std::error_code ignored;
  if (!socket_.empty()) std::filesystem::remove(socket_, ignored);
}

void TmuxSession::Type(const std::string& text) {
  // With -l tmux takes the text as characters: "Enter" types five letters and does not press the
  // key.
  Run(Tmux() + "send-keys -t " + name_ + " -l " + Quoted(text));
}

void TmuxSession::Key(const std::string& keys) {
  std::string names;
  std::istringstream words(keys);
  for (std::string key; words >> key;) names.append(" ").append(Quoted(key));
  Run(Tmux() + "send-keys -t " + name_ + names);
}

void TmuxSession::Resize(int columns, int rows) {
  Run(Tmux() + "resize-window -t " + name_ + " -x " + std::to_string(columns) + " -y " +
      std::to_string(rows));
}

std::vector<std::string> TmuxSession::Screen() const { return Capture().rows; }

TmuxScreen TmuxSession::Capture() const {
  // One tmux command line, so that the rows and the cursor are of the same moment.
  const std::string target = " -t " + name_;
  // The escaped semicolon reaches tmux as its own command separator; a bare one would end the
  // shell command there. The cursor's line comes after the rows.
  std::vector<std::string> lines =
      Lines(CommandOutput(Tmux() + "capture-pane -p" + target + " \\; display-message -p" + target +
                          " '#{cursor_x},#{cursor_y}'"));
  TmuxScreen screen;
  if (lines.empty()) return screen;
  // The column comes first: "4,2" is column 4, row 2. The line is then removed, leaving only
  // screen rows.
  std::sscanf(lines.back().c_str(), "%d,%d", &screen.cursorColumn, &screen.cursorRow);
  lines.pop_back();
  screen.rows = std::move(lines);
  return screen;
}

::testing::AssertionResult TmuxSession::WaitUntil(const std::function<bool(const TmuxScreen&)>& done,
                                                  const std::string& what,
                                                  std::chrono::milliseconds limit) const {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    const TmuxScreen screen = Capture();
    if (done(screen)) return ::testing::AssertionSuccess();
    // Tested after done, so even a limit of zero gets one look at the screen.
    if (Clock::now() >= deadline) {
      return ::testing::AssertionFailure()
             << "waited " << limit.count() << " ms for " << what << "; the screen:\n"
             << screen.Text();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

::testing::AssertionResult TmuxSession::WaitFor(const std::string& text,
                                                std::chrono::milliseconds limit) const {
  return WaitUntil(
      [&text](const TmuxScreen& screen) {
        for (const std::string& row : screen.rows) {
          if (row.find(text) != std::string::npos) return true;
        }
        return false;
      },
      "a row holding \"" + text + "\"", limit);
}

::testing::AssertionResult TmuxSession::WaitForRow(int row, const std::string& text,
                                                   std::chrono::milliseconds limit) const {
  return WaitUntil(
      [row, &text](const TmuxScreen& screen) {
        // A row that the capture does not hold counts as no match yet, so the wait goes on; row
        // must not be negative.
        return row < static_cast<int>(screen.rows.size()) &&
               screen.rows[static_cast<std::size_t>(row)] == text;
      },
      "row " + std::to_string(row) + " to be \"" + text + "\"", limit);
}

::testing::AssertionResult TmuxSession::WaitForProcess(char state, bool reading,
                                                       std::chrono::milliseconds limit) const {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    const pid_t pid = VarlokPid();
    const std::optional<ProcessState> now = pid == 0 ? std::nullopt : StateOf(pid);
    // A pending signal means that varlok has yet to react to it, so the state seen may be about to
    // change. Descriptor 0 tells a wait for a key from other sleeps.
    if (now && now->state == state && !now->signalPending && (!reading || now->readingFrom == 0)) {
      return ::testing::AssertionSuccess();
    }
    if (Clock::now() >= deadline) {
      return ::testing::AssertionFailure() << "waited " << limit.count() << " ms for varlok to be "
                                           << (reading ? "reading a key" : "stopped") << "; it is "
                                           << (now ? now->Text() : std::string("gone")) << "; the screen:\n"
                                           << Capture().Text();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

::testing::AssertionResult TmuxSession::WaitForKeyRead(std::chrono::milliseconds limit) const {
  return WaitForProcess('S', true, limit);
}

::testing::AssertionResult TmuxSession::WaitUntilStopped(std::chrono::milliseconds limit) const {
  return WaitForProcess('T', false, limit);
}

pid_t TmuxSession::VarlokPid() const { return shell_ == 0 ? 0 : FirstChildOf(shell_); }

void TmuxSession::Signal(int signal) const {
  const pid_t pid = VarlokPid();
  // kill with pid 0 would signal the test's own process group, so a missing process is reported as
  // a failure instead.
  if (pid == 0) {
    ADD_FAILURE() << "no varlok process to send signal " << signal << " to";
    return;
  }
  ::kill(pid, signal);
}

std::string TmuxSession::TerminalDevice() const { return Display("#{pane_tty}"); }

std::string TmuxSession::Display(const std::string& format) const {
  // The newline that ends the output is taken off below; left on, it would become part of the
  // socket's path, and the destructor would not find the file.
  std::string value = CommandOutput(Tmux() + "display-message -p -t " + name_ + " " + Quoted(format));
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

}  // namespace varlok::test
