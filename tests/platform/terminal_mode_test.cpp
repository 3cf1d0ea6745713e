/*
 * Puts a pseudo-terminal into raw mode and reads its settings back, inside the scope and after it,
 * then asks for its erase character. The PtyTerminalTest fixture supplies the terminal and the
 * settings it started with.
 */
#include "platform/terminal_mode.h"

#include <gtest/gtest.h>
#include <termios.h>

#include "support/pty_terminal.h"

namespace varlok {
namespace {

using TerminalMode = test::PtyTerminalTest;

TEST_F(TerminalMode, RawModeLastsForTheScope) {
  {
    RawModeScope raw(slave_);
    termios now = Now();
    EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(now.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
    // VMIN 1 makes a read wait for at least one byte.
    EXPECT_EQ(now.c_cc[VMIN], 1);
  }
  ExpectOriginal();
  EXPECT_FALSE(LeaveRawMode());  // already left: nothing more to do
  RestoreTerminal();
  ExpectOriginal();
}

TEST_F(TerminalMode, TheEraseCharacterIsTheTerminals) {
  termios settings = original_;
  settings.c_cc[VERASE] = 8;
  ASSERT_EQ(::tcsetattr(slave_, TCSANOW, &settings), 0);
  EXPECT_EQ(TerminalEraseCharacter(slave_), 8);
  settings.c_cc[VERASE] = _POSIX_VDISABLE;  // a terminal without one
  ASSERT_EQ(::tcsetattr(slave_, TCSANOW, &settings), 0);
  EXPECT_EQ(TerminalEraseCharacter(slave_), std::nullopt);
}

}  // namespace
}  // namespace varlok
