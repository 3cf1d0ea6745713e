#include "platform/terminal_mode.h"

#include <windows.h>

#include <atomic>

#include "platform/windows/console_screen.h"
#include "platform/windows/console_state.h"
#include "platform/windows/handles.h"

namespace varlok {
namespace {

// The input modes raw mode takes away: Ctrl+C as a signal, lines, echo, and
// the keys as VT sequences instead of key events.
constexpr DWORD kCookedInput = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                               ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;

// The input console and its mode before raw mode.
struct SavedConsole {
  HANDLE input = INVALID_HANDLE_VALUE;
  DWORD inputMode = 0;
};
SavedConsole savedConsole;
std::atomic<bool> rawModeActive = false;

}  // namespace

bool KeyboardIsRaw() { return rawModeActive; }

bool IsTerminal(int fd) { return IsConsoleHandle(HandleOf(fd)); }

// The console gives Backspace as a key of its own, not as a character.
std::optional<uint8_t> TerminalEraseCharacter(int) { return std::nullopt; }

RawModeScope::RawModeScope(int fd) : entered_(false) {
  if (rawModeActive) return;
  const HANDLE input = HandleOf(fd);
  DWORD mode = 0;
  if (!GetConsoleMode(input, &mode)) return;
  savedConsole.input = input;
  savedConsole.inputMode = mode;
  // Marked first, so that an ending that comes in between still restores.
  rawModeActive = true;
  if (!SetConsoleMode(input, (mode & ~kCookedInput) | ENABLE_WINDOW_INPUT)) {
    rawModeActive = false;
    return;
  }
  entered_ = true;
}

RawModeScope::~RawModeScope() {
  if (entered_) LeaveRawMode();
}

bool LeaveRawMode() {
  if (!rawModeActive.exchange(false)) return false;
  SetConsoleMode(savedConsole.input, savedConsole.inputMode);
  return true;
}

void RestoreTerminal() {
  // An ending can come in the middle of a redraw: show the cursor too.
  if (LeaveRawMode()) ShowConsoleCursor();
}

// The Windows console has no stops.
void KeepRawModeThroughStops() {}

void DiscardTypedAhead(int fd) { FlushConsoleInputBuffer(HandleOf(fd)); }

// The console's own screen, whatever standard output is.
int EchoDescriptorFor(int) {
  return DescriptorFor(CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr))
      .fd;
}

}  // namespace varlok
