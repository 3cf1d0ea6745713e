/*
 * Gives each test a fresh pseudo-terminal and keeps the slave's starting modes in original_,
 * against which a test can later check that changed modes were put back.
 */
#include "support/pty_terminal.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>

namespace varlok::test {

void PtyTerminalTest::SetUp() {
  ASSERT_EQ(::openpty(&master_, &slave_, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(::tcgetattr(slave_, &original_), 0);
}

void PtyTerminalTest::TearDown() {
  ::close(master_);
  ::close(slave_);
}

termios PtyTerminalTest::Now() const {
  termios settings{};
  EXPECT_EQ(::tcgetattr(slave_, &settings), 0);
  return settings;
}

void PtyTerminalTest::ExpectOriginal() const {
  termios now = Now();
  EXPECT_EQ(now.c_lflag, original_.c_lflag);
  EXPECT_EQ(now.c_iflag, original_.c_iflag);
  EXPECT_EQ(now.c_cflag, original_.c_cflag);
}

bool PtyTerminalTest::IsRaw() const {
  termios settings{};
  return ::tcgetattr(slave_, &settings) == 0 && (settings.c_lflag & ICANON) == 0;
}

ChildRun PtyTerminalTest::InChild(const std::function<void()>& body) {
  ChildOptions options;
  options.timeLimit = std::chrono::seconds(10);
  return RunInChild(
      [&] {
        // A body may end by a signal, which must not leave a core file behind.
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        body();
        return 99;  // the body was to end the process itself
      },
      options);
}

// With the master non-blocking, read fails once it is drained, which ends the loop. The bytes are
// consumed: a second call returns what came since.
std::string PtyTerminalTest::WrittenToTerminal() const {
  ::fcntl(master_, F_SETFL, O_NONBLOCK);
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = ::read(master_, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  return text;
}

}  // namespace varlok::test
