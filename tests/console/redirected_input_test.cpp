// Replies read from a redirected standard input (a pipe), with standard
// output redirected to a file or shown on a pseudo-terminal.

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/fatal_error.h"
#include "console/console_reply.h"
#include "console/console_sites.h"
#include "support/pty_screen.h"
#include "support/run_ends.h"

namespace varlok {
namespace {

// A pipe holding the whole input, its writing end closed: the end of the
// bytes is the end of the input.
class InputPipe {
 public:
  explicit InputPipe(const std::string& bytes) {
    int ends[2];
    EXPECT_EQ(::pipe(ends), 0);
    EXPECT_EQ(::write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(ends[1]);
    fd_ = ends[0];
  }
  ~InputPipe() { ::close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Standard output redirected to a file.
class OutputFile {
 public:
  OutputFile() : file_(std::tmpfile()) {}
  ~OutputFile() { std::fclose(file_); }
  int fd() const { return ::fileno(file_); }
  std::string Contents() const {
    std::string text;
    char buffer[512];
    for (off_t at = 0;;) {
      ssize_t got = ::pread(fd(), buffer, sizeof buffer, at);
      if (got <= 0) return text;
      text.append(buffer, static_cast<std::size_t>(got));
      at += got;
    }
  }

 private:
  std::FILE* file_;
};

class RedirectedInputTest : public ::testing::Test {
 protected:
  // A new run whose standard input holds the bytes.
  void Feed(const std::string& bytes) {
    console_.reset();
    output_.emplace();
    input_.emplace(bytes);
    console_.emplace(input_->fd(), output_->fd());
  }
  std::string Reply(std::string_view prompt = "N:") { return ReadReply(*console_, prompt); }
  std::string Written() {
    console_->Flush();
    return output_->Contents();
  }

  std::optional<OutputFile> output_;
  std::optional<InputPipe> input_;
  std::optional<Console> console_;
};

TEST_F(RedirectedInputTest, BothEndsRedirectedAreNotTheConsole) {
  Feed("");
  EXPECT_FALSE(console_->inputIsConsole());
  EXPECT_FALSE(console_->outputIsConsole());
}

TEST_F(RedirectedInputTest, CrLfAndCrLfFilesGiveTheSameReplies) {
  for (const std::string file : {"5\r\nab\r\n\r\n", "5\rab\r\r", "5\nab\n\n", "5\r\nab\n\r"}) {
    Feed(file);
    EXPECT_EQ(Reply(), "5") << file;
    EXPECT_EQ(Reply(), "ab") << file;
    EXPECT_EQ(Reply(), "") << file;
    EXPECT_RUN_ENDS(Reply(), ErrorNumber::InputPastEndOfFile, ConsoleSite::RedirectedInputEnded) << file;
  }
}

TEST_F(RedirectedInputTest, ALineFeedAfterACarriageReturnEndsNoSecondLine) {
  Feed("a\r\nb\n\nc\r\r\n");
  EXPECT_EQ(Reply(), "a");
  EXPECT_EQ(Reply(), "b");
  EXPECT_EQ(Reply(), "");  // the lone LF after b's LF
  EXPECT_EQ(Reply(), "c");
  EXPECT_EQ(Reply(), "");  // CR, then the LF of its pair
  EXPECT_RUN_ENDS(Reply(), ErrorNumber::InputPastEndOfFile, ConsoleSite::RedirectedInputEnded);
}

TEST_F(RedirectedInputTest, TheInputEndingInsideALineEndsTheRun) {
  Feed("");
  EXPECT_RUN_ENDS(Reply(), ErrorNumber::InputPastEndOfFile, ConsoleSite::RedirectedInputEnded);
  Feed("1\r\nab");
  EXPECT_EQ(Reply(), "1");
  EXPECT_RUN_ENDS(Reply(), ErrorNumber::InputPastEndOfFile, ConsoleSite::RedirectedInputEnded);
  Feed("abc");
  EXPECT_RUN_ENDS(Reply(), ErrorNumber::InputPastEndOfFile, ConsoleSite::RedirectedInputEnded);
  EXPECT_EQ(Written(), "N:");
}

struct ByteMeaning {
  std::string bytes;  // one line, its end included
  std::string reply;
};

TEST_F(RedirectedInputTest, EveryByteMeansWhatItsKeyMeans) {
  // clang-format off
  const std::vector<ByteMeaning> cases = {
      {"ab\x08" "c\r", "ac"},                // Ctrl+H: backspace
      {"\x08" "ab\r", "ab"},                 // backspace on an empty line: nothing
      {"abc\x15" "xy\r", "xy"},              // Ctrl+U erases
      {"abc\x1b" "xy\r", "xy"},              // so does the Esc byte
      {"ab\tc\r", "ab      c"},              // Tab: blanks to the next multiple of 8
      {"abc\x0b" "X\r", "Xbc"},              // Ctrl+K: home, then overwrite
      {"abc\x0b" "X\x0e" "Y\r", "XbcY"},     // Ctrl+N: end
      {"abc\x1d\x1d" "X\r", "aXc"},          // Ctrl+]: left
      {"ab\x1c\x1c" "c\r", "ab  c"},         // Ctrl+\ at the end: blanks
      {"abc\x0b\x12" "XY\r", "XYabc"},       // Ctrl+R: insert
      {"abc\x0b\x12\x1d" "X\r", "Xbc"},      // Ctrl+] switches insert off
      {"abc def\x02" "X\r", "abc Xef"},      // Ctrl+B: word left
      {"abc def\x0b\x06" "X\r", "abc Xef"},  // Ctrl+F: word right
      {"abcdef\x0b\x1c\x1c\x05\r", "ab"},    // Ctrl+E: erase to the end
      {"a\x7f\r", "a\x7f"},                  // 127 is a character here
      {std::string("a\x07\x0c\0b\x14\r", 7), "ab"},  // Ctrl+G, Ctrl+L, NUL, Ctrl+T change nothing
      {"\x01\x04\x11\x13\x16\x1a" "z\r", "\x01\x04\x11\x13\x16\x1a" "z"},  // character keys
      {"\x82\xff\r", "\x82\xff"},            // bytes above 127
      {"\x0d", ""},                          // Ctrl+M: Enter
      // clang-format on
  };
  for (const ByteMeaning& c : cases) {
    Feed(c.bytes);
    EXPECT_EQ(Reply(), c.reply) << "bytes " << ::testing::PrintToString(c.bytes);
  }
}

TEST_F(RedirectedInputTest, ALineOfMoreThan255CharactersKeepsTheFirst255) {
  Feed(std::string(300, 'x') + "\r");
  EXPECT_EQ(Reply(), std::string(255, 'x'));
}

TEST_F(RedirectedInputTest, BreakEndsTheRunAfterItsMark) {
  // clang-format off
  Feed("ab\x03" "cd\r");
  // clang-format on
  EXPECT_RUN_ENDS(Reply(), ErrorNumber::Break, ConsoleSite::Break);
  EXPECT_EQ(Written(), "N:*Break*");
}

TEST_F(RedirectedInputTest, TheOutputGetsPromptLineAndLineEnds) {
  Feed("1,5\r\n\"x\"y\n  7  \r\n");
  EXPECT_EQ(Reply("Count:"), "7");
  EXPECT_EQ(Written(),
            "Count:1,5\r\n"
            "\r\n"
            "Redo from start\r\n"
            "Count:\"x\"y\r\n"
            "\r\n"
            "Redo from start\r\n"
            "Count:  7  \r\n");
}

TEST_F(RedirectedInputTest, ConsoleLinesAndClearScreenOnARedirectedOutput) {
  Feed("");
  console_->ClearScreen();
  console_->Bell();
  console_->Put("Working ......");
  console_->EndLine();
  console_->EndPause();
  EXPECT_EQ(Written(), "Working ......\r\n");
}

// Standard input redirected, standard output the terminal: each byte is
// echoed through the editor, so the screen shows the edited line.
TEST(RedirectedInputOnScreenTest, TheScreenShowsTheEditedLine) {
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 24;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
  // clang-format off
  InputPipe input("abc\x1d\x1d" "X\x07\r" "1,5\r" "ok\r");
  // clang-format on
  std::string first;
  std::string second;
  {
    Console console(input.fd(), slave);
    EXPECT_FALSE(console.inputIsConsole());
    EXPECT_TRUE(console.outputIsConsole());
    first = ReadReply(console, "N:");
    second = ReadReply(console, "N:");
  }
  EXPECT_EQ(first, "aXc");
  EXPECT_EQ(second, "ok");

  test::PtyScreen screen(80, 24);
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) {
    screen.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  ::close(master);
  ::close(slave);
  EXPECT_EQ(screen.Row(0), "N:aXc");
  EXPECT_EQ(screen.Row(1), "N:1,5");
  EXPECT_EQ(screen.Row(2), "");
  EXPECT_EQ(screen.Row(3), "Redo from start");
  EXPECT_EQ(screen.Row(4), "N:ok");
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_EQ(screen.bells(), 1);
}

}  // namespace
}  // namespace varlok
