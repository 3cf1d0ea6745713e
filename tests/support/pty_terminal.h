#pragma once
// A fixture for tests of the terminal's modes and guards: a pseudo-terminal
// whose slave side the code under test uses as its terminal, and a way to run
// a body in a child process, for what ends or stops the process.

#include <gtest/gtest.h>
#include <termios.h>

#include <functional>
#include <string>

#include "support/child_run.h"

namespace varlok::test {

class PtyTerminalTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The slave's settings now.
  termios Now() const;
  // The slave has the settings it had before the test.
  void ExpectOriginal() const;
  bool IsRaw() const;

  // Runs the body, which is to end the process itself, in a child process
  // that uses the pty. A child that stops is killed (its end says stopped),
  // and so is one that has not ended by the deadline.
  static ChildRun InChild(const std::function<void()>& body);

  // What the code under test wrote to the terminal so far.
  std::string WrittenToTerminal() const;

  int master_ = -1;
  int slave_ = -1;
  termios original_{};
};

}  // namespace varlok::test
