// The Windows platform on a real console: the key events read (their
// characters in the console's code page, a size change, other events passed
// over), raw mode and its undoing, and the screen's control sequences carried
// out by the console's calls. Wine gives a console only on a terminal: ctest
// runs these under `script` (windows_tests.cmake); without a console they
// are skipped.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/key_event_keys.h"
#include "platform/key_events.h"
#include "platform/terminal_mode.h"
#include "platform/window_size.h"
#include "platform/windows/console_screen.h"

namespace varlok {
namespace {

class WindowsConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = GetStdHandle(STD_INPUT_HANDLE);
    output_ = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (!GetConsoleMode(input_, &mode) || !GetConsoleMode(output_, &mode)) GTEST_SKIP() << "no console";
    FlushConsoleInputBuffer(input_);
    inputFd_ = _open_osfhandle(reinterpret_cast<intptr_t>(input_), _O_RDONLY);
  }

  void Put(const INPUT_RECORD& record) {
    DWORD written = 0;
    ASSERT_TRUE(WriteConsoleInputW(input_, &record, 1, &written));
  }

  static INPUT_RECORD KeyDown(WORD virtualKey, wchar_t character, WORD repeat = 1) {
    INPUT_RECORD record{};
    record.EventType = KEY_EVENT;
    record.Event.KeyEvent.bKeyDown = TRUE;
    record.Event.KeyEvent.wRepeatCount = repeat;
    record.Event.KeyEvent.wVirtualKeyCode = virtualKey;
    record.Event.KeyEvent.uChar.UnicodeChar = character;
    return record;
  }

  CONSOLE_SCREEN_BUFFER_INFO Info() const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output_, &info);
    return info;
  }

  // The characters of a row of the window, its trailing blanks dropped.
  std::wstring Row(int row) const {
    const CONSOLE_SCREEN_BUFFER_INFO info = Info();
    std::wstring text(static_cast<std::size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(output_, text.data(), static_cast<DWORD>(text.size()),
                                COORD{0, static_cast<SHORT>(info.srWindow.Top + row)}, &read);
    return text.substr(0, text.find_last_not_of(L' ') + 1);
  }

  COORD Cursor() const {
    const CONSOLE_SCREEN_BUFFER_INFO info = Info();
    return {info.dwCursorPosition.X, static_cast<SHORT>(info.dwCursorPosition.Y - info.srWindow.Top)};
  }

  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE output_ = INVALID_HANDLE_VALUE;
  int inputFd_ = -1;
};

TEST_F(WindowsConsole, KeyEventsComeWithTheirBytesInTheConsolesCodePage) {
  if (GetConsoleCP() != 437) GTEST_SKIP() << "the bytes below are code page 437's";
  INPUT_RECORD mouse{};
  mouse.EventType = MOUSE_EVENT;
  Put(mouse);  // passed over
  Put(KeyDown(0x41, L'a'));
  Put(KeyDown(0, L'\u00E9'));     // e acute: byte 130
  Put(KeyDown(0x45, L'\u20AC'));  // the euro sign: not in code page 437
  Put(KeyDown(0, L'\xD83D'));     // half of a character beyond U+FFFF
  KeyEvent event;
  ASSERT_EQ(ReadKeyEvent(inputFd_, event), KeyEventRead::Got);
  EXPECT_EQ(event.virtualKey, 0x41);
  EXPECT_TRUE(event.hasCharacter);
  EXPECT_EQ(event.character, 'a');
  ASSERT_EQ(ReadKeyEvent(inputFd_, event), KeyEventRead::Got);
  EXPECT_EQ(event.character, 130);
  EXPECT_FALSE(event.unheldCharacter);
  ASSERT_EQ(ReadKeyEvent(inputFd_, event), KeyEventRead::Got);
  EXPECT_TRUE(event.unheldCharacter);
  ASSERT_EQ(ReadKeyEvent(inputFd_, event), KeyEventRead::Got);
  EXPECT_TRUE(event.unheldCharacter);
}

TEST_F(WindowsConsole, ASizeChangeEndsTheWaitAndIsNotedOnce) {
  INPUT_RECORD resized{};
  resized.EventType = WINDOW_BUFFER_SIZE_EVENT;
  resized.Event.WindowBufferSizeEvent.dwSize = COORD{60, 25};
  Put(resized);
  KeyEvent event;
  EXPECT_EQ(ReadKeyEvent(inputFd_, event), KeyEventRead::Resized);
  EXPECT_TRUE(TakeResize());
  EXPECT_FALSE(TakeResize());
}

TEST_F(WindowsConsole, AHeldKeyComesAsOftenAsItRepeatedAndLettingGoGivesNothing) {
  INPUT_RECORD released = KeyDown(0x42, L'b');
  released.Event.KeyEvent.bKeyDown = FALSE;
  Put(KeyDown(0x41, L'a', 3));
  Put(released);
  Put(KeyDown(0x1B, 0));
  KeyEventReader keys(inputFd_, [] {});
  const std::vector<std::optional<Key>> expected = {Key::Char('a'), Key::Char('a'), Key::Char('a'),
                                                    Key::Of(KeyKind::Escape)};
  for (const std::optional<Key>& key : expected) EXPECT_EQ(keys.Next(), key);
}

TEST_F(WindowsConsole, RawModeTakesLinesEchoAndCtrlCAwayAndPutsThemBack) {
  DWORD before = 0;
  GetConsoleMode(input_, &before);
  {
    RawModeScope raw(inputFd_);
    DWORD during = 0;
    GetConsoleMode(input_, &during);
    EXPECT_EQ(during & (ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT), 0u);
    EXPECT_NE(during & ENABLE_WINDOW_INPUT, 0u);
  }
  DWORD after = 0;
  GetConsoleMode(input_, &after);
  EXPECT_EQ(after, before);
}

TEST_F(WindowsConsole, TheScreensSequencesMoveAndEraseAsOnATerminal) {
  const int width = Info().dwSize.X;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(output_), _O_WRONLY);
  EXPECT_EQ(TerminalWidth(fd), width);

  WriteToConsoleScreen(output_, "\x1b[H\x1b[2J\x1b[2;1Hfirst\r\nsecond");
  EXPECT_EQ(Row(0), L"");
  EXPECT_EQ(Row(1), L"first");
  EXPECT_EQ(Row(2), L"second");
  EXPECT_EQ(Cursor().X, 6);
  EXPECT_EQ(Cursor().Y, 2);
  WriteToConsoleScreen(output_, "\x1b[1A\r\x1b[2CR\x1b[1BX\x1b[3D");  // up, to column 2, down, left
  EXPECT_EQ(Row(1), L"fiRst");
  EXPECT_EQ(Row(2), L"secXnd");
  EXPECT_EQ(Cursor().X, 1);
  WriteToConsoleScreen(output_, "\x1b[J");  // erased from the cursor down
  EXPECT_EQ(Row(1), L"fiRst");
  EXPECT_EQ(Row(2), L"s");
  // A glyph of code page 437 as its UTF-8.
  WriteToConsoleScreen(output_, "\r\n\xE2\x98\xBA\xC3\xA9");
  EXPECT_EQ(Row(3), L"\u263A\u00E9");
}

TEST_F(WindowsConsole, TheCursorWaitsOnTheLastColumnUntilTheNextCharacter) {
  const int width = Info().dwSize.X;
  WriteToConsoleScreen(output_, "\x1b[H\x1b[2J\x1b[2;1H" + std::string(static_cast<std::size_t>(width), '='));
  EXPECT_EQ(Cursor().X, width - 1);
  EXPECT_EQ(Cursor().Y, 1);
  WriteToConsoleScreen(output_, "\a");  // a beep keeps the wait
  EXPECT_EQ(Cursor().Y, 1);
  WriteToConsoleScreen(output_, "x");
  EXPECT_EQ(Row(2), L"x");
  EXPECT_EQ(Cursor().X, 1);
  // CR LF from the waiting cursor: the next row, not one more.
  WriteToConsoleScreen(output_, "\r\n" + std::string(static_cast<std::size_t>(width), '-') + "\r\ny");
  EXPECT_EQ(Row(3), std::wstring(static_cast<std::size_t>(width), L'-'));
  EXPECT_EQ(Row(4), L"y");
  // A move from the waiting cursor starts at the last column.
  WriteToConsoleScreen(output_, "\r\n" + std::string(static_cast<std::size_t>(width), '+') + "\x1b[2D!");
  EXPECT_EQ(Row(5).substr(static_cast<std::size_t>(width) - 4), L"+!++");
}

}  // namespace
}  // namespace varlok
