// When a run's console window closes with it: only a console the system made
// for the process alone, never one shared with the shell that started it.

#include "platform/console_window.h"

#include <gtest/gtest.h>

namespace varlok {
namespace {

TEST(ConsoleWindow, ClosesWithTheRunOnlyWhenTheProcessIsItsOnlyOne) {
  EXPECT_FALSE(ConsoleClosesWithRun(0));  // no console: nothing to hold open
  EXPECT_TRUE(ConsoleClosesWithRun(1));   // a double click: the window is the run's own
  EXPECT_FALSE(ConsoleClosesWithRun(2));  // started from cmd.exe or PowerShell
  EXPECT_FALSE(ConsoleClosesWithRun(3));  // a shell in a terminal host
  // A terminal outlives what runs in it.
#ifndef _WIN32
  EXPECT_FALSE(ConsoleClosesWithThisRun());
#endif
}

}  // namespace
}  // namespace varlok
