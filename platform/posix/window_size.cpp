#include "platform/window_size.h"

#include <sys/ioctl.h>

#include <csignal>

#include "platform/posix/signal_disposition.h"

namespace varlok {
namespace {

constexpr int kDefaultWidth = 80;

// Set by the SIGWINCH handler, taken by the key loop.
volatile sig_atomic_t resized = 0;

void NoteResize(int) { resized = 1; }

// The handling before the outermost watch, and how many watches live.
struct sigaction previousHandling {};
int watches = 0;

}  // namespace

int TerminalWidth(int fd) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return kDefaultWidth;
  return size.ws_col;
}

ResizeWatch::ResizeWatch() {
  if (IsIgnored(SIGWINCH)) return;
  if (watches > 0) {
    installed_ = true;
    ++watches;
    return;
  }
  struct sigaction action {};
  action.sa_handler = NoteResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a read that waits for a key ends with EINTR
  installed_ = ::sigaction(SIGWINCH, &action, &previousHandling) == 0;
  if (installed_) ++watches;
}

ResizeWatch::~ResizeWatch() {
  if (!installed_) return;
  if (--watches == 0) ::sigaction(SIGWINCH, &previousHandling, nullptr);
}

bool TakeResize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

}  // namespace varlok
