#include "platform/windows/console_screen.h"

#include <algorithm>
#include <string>
#include <vector>

namespace varlok {
namespace {

constexpr char kEsc = 0x1b;

// The state a terminal keeps that the console does not: the wrap that waits
// for the next character, and whether the program hid the cursor.
struct ScreenState {
  HANDLE console = INVALID_HANDLE_VALUE;
  bool wrapPending = false;
  bool cursorHidden = false;
};
ScreenState screen;

std::wstring Wide(std::string_view text) {
  const int size = static_cast<int>(text.size());
  const int wideSize = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), wideSize);
  return wide;
}

void Write(HANDLE console, std::wstring_view text) {
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteConsoleW(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
        written == 0) {
      return;
    }
    text.remove_prefix(written);
  }
}

bool Info(HANDLE console, CONSOLE_SCREEN_BUFFER_INFO& info) {
  return GetConsoleScreenBufferInfo(console, &info) != 0;
}

void MoveTo(HANDLE console, SHORT column, SHORT row) {
  SetConsoleCursorPosition(console, COORD{column, row});
}

// Text and the control characters among it (CR, LF, BEL). A plain run that
// ends on the last column puts its last character there without moving the
// cursor on: the console would move on at once, a terminal waits.
void WriteText(HANDLE console, std::wstring_view text) {
  if (screen.wrapPending) {
    // BEL keeps the wait; CR and LF act from the last column; a character
    // moves to the next row first.
    while (!text.empty() && text.front() == L'\a') {
      Write(console, text.substr(0, 1));
      text.remove_prefix(1);
    }
    if (text.empty()) return;
    screen.wrapPending = false;
    if (text.front() != L'\r' && text.front() != L'\n') Write(console, L"\r\n");
  }
  const std::size_t lastControl = [&] {
    for (std::size_t i = text.size(); i > 0; --i) {
      if (text[i - 1] < 0x20) return i;
    }
    return std::size_t{0};
  }();
  Write(console, text.substr(0, lastControl));
  const std::wstring_view plain = text.substr(lastControl);
  if (plain.empty()) return;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!Info(console, info) ||
      (info.dwCursorPosition.X + static_cast<long>(plain.size())) % info.dwSize.X != 0) {
    return Write(console, plain);
  }
  Write(console, plain.substr(0, plain.size() - 1));
  if (!Info(console, info)) return;
  DWORD written = 0;
  WriteConsoleOutputCharacterW(console, &plain.back(), 1, info.dwCursorPosition, &written);
  WORD attributes = info.wAttributes;
  WriteConsoleOutputAttribute(console, &attributes, 1, info.dwCursorPosition, &written);
  screen.wrapPending = true;
}

// Blanks from the cursor to the end of the window.
void EraseBelow(HANDLE console, const CONSOLE_SCREEN_BUFFER_INFO& info, COORD from) {
  const long width = info.dwSize.X;
  const long cells = (info.srWindow.Bottom - from.Y + 1) * width - from.X;
  if (cells <= 0) return;
  DWORD done = 0;
  FillConsoleOutputCharacterW(console, L' ', static_cast<DWORD>(cells), from, &done);
  FillConsoleOutputAttribute(console, info.wAttributes, static_cast<DWORD>(cells), from, &done);
}

void SetCursorShown(HANDLE console, bool shown) {
  CONSOLE_CURSOR_INFO cursor{};
  if (!GetConsoleCursorInfo(console, &cursor)) return;
  cursor.bVisible = shown ? TRUE : FALSE;
  SetConsoleCursorInfo(console, &cursor);
  screen.cursorHidden = !shown;
}

// One control sequence: ESC [, its parameters, its final byte.
void Carry(HANDLE console, std::string_view parameters, char final) {
  if (parameters == "?25") {
    if (final == 'h' || final == 'l') SetCursorShown(console, final == 'h');
    return;
  }
  std::vector<int> values{0};
  for (char c : parameters) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      values.back() = std::min(values.back() * 10 + (c - '0'), 9999);
    } else {
      return;  // a form the program never writes
    }
  }
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!Info(console, info)) return;
  // A move from the waiting cursor starts at the last column, as on a terminal.
  screen.wrapPending = false;
  const SMALL_RECT window = info.srWindow;
  const COORD at = info.dwCursorPosition;
  const int count = std::max(values[0], 1);
  const auto row = [&](long r) { return static_cast<SHORT>(std::clamp<long>(r, window.Top, window.Bottom)); };
  const auto column = [&](long c) { return static_cast<SHORT>(std::clamp<long>(c, 0, info.dwSize.X - 1)); };
  switch (final) {
    case 'A': return MoveTo(console, at.X, row(at.Y - count));
    case 'B': return MoveTo(console, at.X, row(at.Y + count));
    case 'C': return MoveTo(console, column(at.X + count), at.Y);
    case 'D': return MoveTo(console, column(at.X - count), at.Y);
    case 'H': {
      const int r = std::max(values[0], 1);
      const int c = values.size() > 1 ? std::max(values[1], 1) : 1;
      return MoveTo(console, column(window.Left + c - 1), row(window.Top + r - 1));
    }
    case 'J':
      if (values[0] == 2) return EraseBelow(console, info, COORD{0, window.Top});
      if (values[0] == 0) return EraseBelow(console, info, at);
      return;
    default: return;
  }
}

}  // namespace

void WriteToConsoleScreen(HANDLE console, std::string_view bytes) {
  screen.console = console;
  std::size_t text = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] != kEsc) {
      ++at;
      continue;
    }
    WriteText(console, Wide(bytes.substr(text, at - text)));
    std::size_t end = at + 1;
    if (end < bytes.size() && bytes[end] == '[') {
      ++end;
      const std::size_t parameters = end;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
      if (end < bytes.size()) Carry(console, bytes.substr(parameters, end - parameters), bytes[end]);
      ++end;
    }
    at = text = std::min(end, bytes.size());
  }
  WriteText(console, Wide(bytes.substr(text)));
}

void ShowConsoleCursor() {
  if (screen.cursorHidden) SetCursorShown(screen.console, true);
}

}  // namespace varlok
