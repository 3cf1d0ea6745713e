#pragma once
// The built varlok on a real terminal: a tmux session runs it, send-keys types
// and capture-pane reads the screen, as a person at the terminal would.
//
// Nothing here sleeps for a fixed time: every wait polls the screen, or the
// state of the varlok process, until what is awaited holds or the deadline
// passes; a deadline fails with the screen shown.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace varlok::test {

bool TmuxAvailable();

// Far beyond what any screen here takes to appear, even on a loaded machine.
inline constexpr std::chrono::milliseconds kScreenWait{10000};

// One capture of the pane: its rows and where its cursor stands.
struct TmuxScreen {
  std::vector<std::string> rows;  // row 1 at index 0, trailing blanks removed
  int cursorColumn = -1;          // 0-based
  int cursorRow = -1;             // 0-based

  // The rows, numbered, and the cursor: for failure messages.
  std::string Text() const;
};

class TmuxSession {
 public:
  // Starts varlok in dir, through the launcher command when one is given
  // ("setsid"); after it ends the shell prints "EXIT=<status>" and whether the
  // terminal is back in line mode with echo ("MODE=icanon echo").
  explicit TmuxSession(const std::filesystem::path& dir, int columns = 80, int rows = 25,
                       const std::string& launcher = "");
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  void Type(const std::string& text);  // literal characters
  // tmux key names separated by blanks (Enter, C-c, M-x, C-\, ...), sent in one go.
  void Key(const std::string& keys);

  // The window's new size, as when a person resizes it: tmux rewraps the
  // pane's rows and varlok gets SIGWINCH.
  void Resize(int columns, int rows = 25);

  std::vector<std::string> Screen() const;  // the rows, 1 at index 0
  TmuxScreen Capture() const;

  // Waits until some row contains text.
  ::testing::AssertionResult WaitFor(const std::string& text,
                                     std::chrono::milliseconds limit = kScreenWait) const;
  // Waits until the row (0-based) is exactly text.
  ::testing::AssertionResult WaitForRow(int row, const std::string& text,
                                        std::chrono::milliseconds limit = kScreenWait) const;
  // Waits until done holds for the screen; what names it in the failure.
  ::testing::AssertionResult WaitUntil(const std::function<bool(const TmuxScreen&)>& done,
                                       const std::string& what,
                                       std::chrono::milliseconds limit = kScreenWait) const;
  // Waits until varlok stands blocked reading its terminal with no signal
  // left to handle: every key and signal sent before has been dealt with.
  ::testing::AssertionResult WaitForKeyRead(std::chrono::milliseconds limit = kScreenWait) const;
  // Waits until varlok is stopped (SIGSTOP, SIGTSTP).
  ::testing::AssertionResult WaitUntilStopped(std::chrono::milliseconds limit = kScreenWait) const;

  // This session's varlok process (the child of the pane's shell); 0 when there is none.
  pid_t VarlokPid() const;
  // Sends a signal to this session's varlok process.
  void Signal(int signal) const;
  // The device of the session's terminal (for stty -F).
  std::string TerminalDevice() const;

 private:
  std::string Tmux() const;                              // the tmux command line for this session's server
  std::string Display(const std::string& format) const;  // a tmux format's value for the session
  ::testing::AssertionResult WaitForProcess(char state, bool reading, std::chrono::milliseconds limit) const;

  std::string name_;
  pid_t shell_ = 0;               // the pane's shell, varlok's parent
  std::filesystem::path socket_;  // removed at the end: a stopped server leaves it behind
};

}  // namespace varlok::test
