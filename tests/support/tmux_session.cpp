#include "support/tmux_session.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace varlok::test {
namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string Capture(const std::string& command) {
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

}  // namespace

// Each session has a tmux server of its own (its own socket, no user
// configuration): sessions of tests running in parallel never share a server,
// so one test ending its server cannot take another test's session with it.
std::string TmuxSession::Tmux() const { return "tmux -f /dev/null -L " + name_ + " "; }

bool TmuxAvailable() { return Run("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(const std::filesystem::path& dir, int columns, int rows) {
  static int count = 0;
  name_ = "varlok-test-" + std::to_string(getpid()) + "-" + std::to_string(++count);
  const std::string script = "cd " + Quoted(dir.string()) + " && " + Quoted(VARLOK_BINARY) +
                             "; echo EXIT=$?; "
                             "echo MODE=$(stty -a | tr ' ;' '\\n\\n' | grep -x -e '-\\?icanon' -e '-\\?echo'); "
                             "sleep 600";
  Run(Tmux() + "new-session -d -s " + name_ + " -x " + std::to_string(columns) + " -y " +
      std::to_string(rows) + " " + Quoted(script));
  socket_ = Display("#{socket_path}");
}

TmuxSession::~TmuxSession() {
  Run(Tmux() + "kill-server 2>/dev/null");
  std::error_code ignored;
  if (!socket_.empty()) std::filesystem::remove(socket_, ignored);
}

void TmuxSession::Type(const std::string& text) {
  Run(Tmux() + "send-keys -t " + name_ + " -l " + Quoted(text));
}

void TmuxSession::Key(const std::string& key) { Run(Tmux() + "send-keys -t " + name_ + " " + key); }

std::vector<std::string> TmuxSession::Screen() const {
  std::istringstream text(Capture(Tmux() + "capture-pane -p -t " + name_));
  std::vector<std::string> rows;
  for (std::string row; std::getline(text, row);) rows.push_back(row);
  return rows;
}

bool TmuxSession::WaitFor(const std::string& text, std::chrono::milliseconds limit) const {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    for (const std::string& row : Screen()) {
      if (row.find(text) != std::string::npos) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Only this session's varlok: the child of the shell that runs in its pane.
void TmuxSession::Signal(int signal) const {
  const std::string shell = Display("#{pane_pid}");
  Run("pkill -" + std::to_string(signal) + " -P " + std::to_string(std::stoi(shell)));
}

std::string TmuxSession::TerminalDevice() const { return Display("#{pane_tty}"); }

std::string TmuxSession::Display(const std::string& format) const {
  std::string value = Capture(Tmux() + "display-message -p -t " + name_ + " " + Quoted(format));
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

}  // namespace varlok::test
