#pragma once
// The built varlok on a real terminal: a tmux session runs it, send-keys types
// and capture-pane reads the screen, as a person at the terminal would.

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace varlok::test {

bool TmuxAvailable();

class TmuxSession {
 public:
  // Starts varlok in dir; after it ends the shell prints "EXIT=<status>" and
  // whether the terminal is back in line mode with echo ("MODE=icanon echo").
  TmuxSession(const std::filesystem::path& dir, int columns = 80, int rows = 25);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  void Type(const std::string& text);  // literal characters
  void Key(const std::string& key);    // a tmux key name: Enter, C-c, Left, ...
  std::vector<std::string> Screen() const;  // the rows, 1 at index 0
  // Waits until some row contains text; false when the time runs out.
  bool WaitFor(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
  // Sends a signal to this session's varlok process.
  void Signal(int signal) const;
  // The device of the session's terminal (for stty -F).
  std::string TerminalDevice() const;

 private:
  std::string Tmux() const;  // the tmux command line for this session's server
  std::string Display(const std::string& format) const;  // a tmux format's value for the session
  std::string name_;
  std::filesystem::path socket_;  // removed at the end: a stopped server leaves it behind
};

}  // namespace varlok::test
