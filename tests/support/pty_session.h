#pragma once
// A pseudo-terminal for tests of the console: the program side (the slave)
// runs in a thread of its own as if it were the user's terminal, while the
// test types on the master side and watches the screen it shows.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

#include "support/pty_screen.h"

namespace varlok::test {

class PtySession {
 public:
  explicit PtySession(int columns = 80, int rows = 24);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  int slave() const { return slave_; }

  // Runs the body on its own thread; it uses slave() as its terminal.
  void Start(std::function<void()> body);
  void Type(std::string_view bytes);
  // Reads the screen until done(screen) holds; a failure showing the screen
  // when the time runs out.
  ::testing::AssertionResult WaitFor(const std::function<bool(const PtyScreen&)>& done,
                                     int milliseconds = 5000);
  // Waits until the body stands blocked reading the terminal: every key typed
  // before has been dealt with, and a key typed now is the one it waits for.
  ::testing::AssertionResult WaitForKeyRead(int milliseconds = 5000);
  // Waits until the body has put the terminal in raw mode (no line editing
  // of its own), so typed bytes reach the body as they are.
  bool WaitForRawMode(int milliseconds = 5000);
  // The terminal's width changes, as when its window is resized: what the
  // body wrote before is shown first, then the screen rewraps at the new
  // width, the terminal reports it and the body's thread gets SIGWINCH (a
  // pseudo-terminal that is not the controlling terminal sends none itself).
  void Resize(int columns);
  // Waits for the body to end, reading the screen meanwhile. On a time-out
  // the terminal is hung up, which ends any read of the body; false then.
  bool Finish(int milliseconds = 5000);

  const PtyScreen& screen() const { return screen_; }
  // Every byte the body wrote to the terminal.
  const std::string& output() const { return output_; }

 private:
  bool ReadScreen(int milliseconds);
  void HangUp();

  int master_ = -1;
  int slave_ = -1;
  PtyScreen screen_;
  std::string output_;
  std::thread body_;
  std::atomic<pid_t> bodyThread_{0};  // the body's thread id, once it runs
  std::atomic<bool> done_{false};
};

}  // namespace varlok::test
