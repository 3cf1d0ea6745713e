#include "platform/window_size.h"

#include <windows.h>

#include <atomic>

#include "platform/windows/console_state.h"
#include "platform/windows/handles.h"

namespace varlok {
namespace {

constexpr int kDefaultWidth = 80;

// Noted by the key event reader, taken by the key loop.
std::atomic<bool> resized = false;

}  // namespace

void NoteResize() { resized = true; }

// The console wraps its rows at the width of its screen buffer.
int TerminalWidth(int fd) {
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (!GetConsoleScreenBufferInfo(HandleOf(fd), &screen) || screen.dwSize.X <= 0) return kDefaultWidth;
  return screen.dwSize.X;
}

// The console reports a change of its size among the input events, which the
// key event reader passes on (KeyEventRead::Resized): there is nothing to install.
ResizeWatch::ResizeWatch() = default;

ResizeWatch::~ResizeWatch() = default;

bool TakeResize() { return resized.exchange(false); }

}  // namespace varlok
