#include "platform/terminal_mode.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/posix/signal_disposition.h"

namespace varlok {

namespace {

constexpr char kShowCursor[] = "\x1b[?25h";

// The one place the original settings live.
struct SavedTerminal {
  int fd = -1;
  termios original{};
  termios raw{};  // what raw mode set, to set again after a stop
  bool saved = false;
};
SavedTerminal savedTerminal;
volatile sig_atomic_t rawModeActive = 0;

bool SaveOriginal(int fd) {
  if (savedTerminal.saved && savedTerminal.fd == fd) return true;
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return false;
  savedTerminal.original = settings;
  savedTerminal.fd = fd;
  savedTerminal.saved = true;
  return true;
}

// Stopped at a prompt (SIGTSTP from outside: the keyboard's Ctrl+Z is a key
// in raw mode): the shell gets the original settings back while the process
// is stopped; when it goes on, raw mode is set again.
void StopWithTerminalRestored(int) {
  const int savedErrno = errno;
  const bool raw = rawModeActive;
  if (raw) ::tcsetattr(savedTerminal.fd, TCSANOW, &savedTerminal.original);
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction handler {};
  ::sigaction(SIGTSTP, &stop, &handler);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);  // blocked while its handler runs
  ::raise(SIGTSTP);                            // stops here until SIGCONT
  ::sigaction(SIGTSTP, &handler, nullptr);
  // Also where the stop was dropped (a process group no shell can continue),
  // so that no SIGCONT comes.
  if (raw && rawModeActive) ::tcsetattr(savedTerminal.fd, TCSANOW, &savedTerminal.raw);
  errno = savedErrno;
}

// Continued after any stop (also SIGSTOP, which cannot be caught): the shell
// may have put its own settings on the terminal meanwhile.
void ContinueInRawMode(int) {
  const int savedErrno = errno;
  if (rawModeActive) ::tcsetattr(savedTerminal.fd, TCSANOW, &savedTerminal.raw);
  errno = savedErrno;
}

}  // namespace

bool IsTerminal(int fd) { return ::isatty(fd) == 1; }

std::optional<uint8_t> TerminalEraseCharacter(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return std::nullopt;
  cc_t erase = settings.c_cc[VERASE];
  if (erase == _POSIX_VDISABLE) return std::nullopt;
  return static_cast<uint8_t>(erase);
}

RawModeScope::RawModeScope(int fd) : entered_(false) {
  if (rawModeActive || !SaveOriginal(fd)) return;
  termios raw = savedTerminal.original;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  savedTerminal.raw = raw;
  // Marked first, so a signal that comes in between still restores.
  rawModeActive = 1;
  // TCSANOW, not TCSAFLUSH: keys typed ahead belong to this reply.
  if (::tcsetattr(fd, TCSANOW, &raw) != 0) {
    rawModeActive = 0;
    return;
  }
  entered_ = true;
}

RawModeScope::~RawModeScope() {
  if (entered_) LeaveRawMode();
}

bool LeaveRawMode() {
  if (!rawModeActive) return false;
  rawModeActive = 0;
  ::tcsetattr(savedTerminal.fd, TCSANOW, &savedTerminal.original);
  return true;
}

void RestoreTerminal() {
  // An exit or a signal can come in the middle of a redraw: show the cursor too.
  if (!LeaveRawMode()) return;
  [[maybe_unused]] ssize_t ignored = ::write(savedTerminal.fd, kShowCursor, sizeof kShowCursor - 1);
}

void KeepRawModeThroughStops() {
  struct sigaction stop {};
  sigemptyset(&stop.sa_mask);
  stop.sa_flags = SA_RESTART;
  stop.sa_handler = StopWithTerminalRestored;
  if (!IsIgnored(SIGTSTP)) ::sigaction(SIGTSTP, &stop, nullptr);
  stop.sa_handler = ContinueInRawMode;
  ::sigaction(SIGCONT, &stop, nullptr);
}

void DiscardTypedAhead(int fd) { ::tcflush(fd, TCIFLUSH); }

int EchoDescriptorFor(int inputFd) {
  int flags = ::fcntl(inputFd, F_GETFL);
  if (flags != -1 && (flags & O_ACCMODE) != O_RDONLY) return inputFd;
  return ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

}  // namespace varlok
