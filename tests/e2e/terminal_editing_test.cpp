// The editing keys as a person types them on a real terminal (tmux): what the
// reply's row shows after each sequence, and the reply the run then takes.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/process_run.h"
#include "support/tmux_session.h"

namespace varlok {
namespace {

using test::TempDirectory;
using test::TmuxSession;

constexpr const char* kPrompt = "Enter Base X-Radius [5] :";

// A step is literal text, or a tmux key name written as {Name}.
void Send(TmuxSession& session, const std::string& steps) {
  std::string text;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i] == '{') {
      if (!text.empty()) session.Type(text);
      text.clear();
      const std::size_t end = steps.find('}', i);
      const std::string key = steps.substr(i + 1, end - i - 1);
      session.Key(key);
      // A person's next key comes well after an Esc; one at once would make
      // Esc and that key one Alt+key.
      if (key == "Escape") std::this_thread::sleep_for(std::chrono::milliseconds(150));
      i = end;
    } else {
      text += steps[i];
    }
  }
  if (!text.empty()) session.Type(text);
}

class TerminalEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_F(TerminalEditing, EachKeySequenceShowsItsLine) {
  struct Case {
    const char* keys;
    const char* shown;  // the row after the prompt
  };
  const Case cases[] = {
      {"abc{Home}X", "Xbc"},                   // overwrite at the start of every reply
      {"abc{Home}{IC}X", "Xabc"},              // Ins: insert mode
      {"abc{Home}{IC}X{Right}Y", "XaYc"},      // Right switches insert mode off
      {"abc{Home}{BSpace}", "bc"},             // Backspace at the start deletes under the cursor
      {"abc{BSpace}", "ab"},
      {"abc{Left}{DC}", "ab"},
      {"abc{Tab}|", "abc     |"},              // cursor 3: five blanks
      {"abcdefgh{Tab}|", "abcdefgh        |"},  // cursor 8: eight blanks
      {"ab{Right}c", "ab c"},                  // Right at the end appends a blank
      {"abc{Escape}d", "d"},                   // a lone Esc erases the line
      {"abc{Left}{Escape}", ""},
      {"one two{C-Left}X", "one Xwo"},         // word moves
      {"one two{Home}{C-Right}X", "one Xwo"},
      {"one two{Home}{Right}{C-e}", "o"},      // Ctrl+End (Ctrl+E) cuts to the end
      {"abc{Up}{Down}d", "abcd"},              // beeps, no change
      {"abc{M-x}{Left}{M-5}d", "abd"},         // Alt+key: a beep, no Esc and no character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TempDirectory dir;
    TmuxSession session(dir.path());
    ASSERT_TRUE(session.WaitFor("Enter Structure Type"));
    session.Key("Enter");
    ASSERT_TRUE(session.WaitFor(kPrompt));
    Send(session, c.keys);
    // Enter ends the line once every key before it was handled; its row keeps the text.
    session.Key("Enter");
    ASSERT_TRUE(session.WaitFor("Enter Base Z-Radius"));
    EXPECT_EQ(session.Screen()[4], std::string(kPrompt) + c.shown);
  }
}

TEST_F(TerminalEditing, TheLineHoldsAtMost255Characters) {
  TempDirectory dir;
  TmuxSession session(dir.path());
  ASSERT_TRUE(session.WaitFor("Enter Structure Type"));
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor(kPrompt));
  session.Type(std::string(255, 'a'));
  session.Type("bb");  // the 256th character and the ones after it are refused
  session.Key("Enter");
  ASSERT_TRUE(session.WaitFor("Enter Base Z-Radius"));
  // 25 prompt characters and 255 of the reply fill three rows of 80 and 40 more;
  // the next prompt stands on the row below the reply.
  std::vector<std::string> screen = session.Screen();
  EXPECT_EQ(screen[4], kPrompt + std::string(55, 'a'));
  EXPECT_EQ(screen[5], std::string(80, 'a'));
  EXPECT_EQ(screen[6], std::string(80, 'a'));
  EXPECT_EQ(screen[7], std::string(40, 'a'));
  EXPECT_EQ(screen[8], "Enter Base Z-Radius [5] :");
}

}  // namespace
}  // namespace varlok
