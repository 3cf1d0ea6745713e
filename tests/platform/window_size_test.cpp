/*
 * Checks the width read from a pseudo-terminal and the noting of SIGWINCH by ResizeWatch.
 * TakeResize tells whether a resize was noted and clears the note in the same call. The signal's
 * handling belongs to the whole process, so the resize tests save it on entry and put it back at
 * the end.
 */
#include "platform/window_size.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <csignal>

#include "support/pty_terminal.h"

namespace varlok {
namespace {

using WindowSize = test::PtyTerminalTest;

TEST_F(WindowSize, TheWidthIsTheTerminals) {
  winsize size{};
  size.ws_col = 132;
  ASSERT_EQ(::ioctl(slave_, TIOCSWINSZ, &size), 0);
  EXPECT_EQ(TerminalWidth(slave_), 132);
  size.ws_col = 0;  // a terminal that does not say
  ASSERT_EQ(::ioctl(slave_, TIOCSWINSZ, &size), 0);
  // Zero columns means the size is unknown, and the width falls back to 80.
  EXPECT_EQ(TerminalWidth(slave_), 80);
}

volatile sig_atomic_t earlierHandlerRan = 0;
void EarlierHandler(int) { earlierHandlerRan = 1; }

// Watches nest: a resize is noted while any lives, and the handling from
// before the outermost comes back only when it ends.
TEST(ResizeWatches, NestAndPutTheEarlierHandlingBack) {
  struct sigaction earlier {};
  earlier.sa_handler = EarlierHandler;
  sigemptyset(&earlier.sa_mask);
  struct sigaction saved {};
  ASSERT_EQ(::sigaction(SIGWINCH, &earlier, &saved), 0);
  // Drops a note an earlier test may have left, which would otherwise be taken for this one's.
  TakeResize();
  {
    ResizeWatch outer;
    {
      ResizeWatch inner;
      ::raise(SIGWINCH);
      EXPECT_TRUE(TakeResize());
      EXPECT_FALSE(TakeResize()) << "taken once";
    }
    ::raise(SIGWINCH);
    EXPECT_TRUE(TakeResize()) << "the outer watch still notes it";
    EXPECT_EQ(earlierHandlerRan, 0);
  }
  ::raise(SIGWINCH);
  EXPECT_FALSE(TakeResize());
  EXPECT_EQ(earlierHandlerRan, 1) << "the earlier handler is back";
  ::sigaction(SIGWINCH, &saved, nullptr);
}

TEST(ResizeWatches, LeaveAnIgnoredResizeIgnored) {
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  sigemptyset(&ignored.sa_mask);
  struct sigaction saved {};
  ASSERT_EQ(::sigaction(SIGWINCH, &ignored, &saved), 0);
  TakeResize();
  {
    ResizeWatch watch;
    ::raise(SIGWINCH);
    EXPECT_FALSE(TakeResize());
    struct sigaction now {};
    // With a null new action, sigaction only reports the current handling.
    ASSERT_EQ(::sigaction(SIGWINCH, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_IGN);
  }
  ::sigaction(SIGWINCH, &saved, nullptr);
}

}  // namespace
}  // namespace varlok
