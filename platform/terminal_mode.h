#pragma once
// The terminal device: raw mode while a reply is read or a key is awaited,
// and the original settings put back on every way out of the process.
//
// The original settings are saved once, when raw mode is first entered.
// RestoreTerminal puts them back; it is idempotent and async-signal-safe, so
// the exit handler and the signal handlers call it as they are.

#include <cstdint>
#include <optional>

namespace varlok {

bool IsTerminal(int fd);

// The terminal's erase character (usually 127), if it has one.
std::optional<uint8_t> TerminalEraseCharacter(int fd);

// Raw mode for as long as the scope lives: no line buffering, no echo, no
// signals from the keyboard (Ctrl+C arrives as byte 3), all 8 bits.
class RawModeScope {
 public:
  explicit RawModeScope(int fd);
  ~RawModeScope();
  RawModeScope(const RawModeScope&) = delete;
  RawModeScope& operator=(const RawModeScope&) = delete;

 private:
  bool entered_;
};

// Puts the original settings back if raw mode is on; false if it was off.
bool LeaveRawMode();

// LeaveRawMode, and the cursor shown: for the exit and signal handlers.
void RestoreTerminal();

// A stop from outside (SIGTSTP, unless ignored from the start) gives the
// terminal its original settings for the time of the stop, and raw mode
// comes back when the process is continued (SIGCONT, after any stop).
void KeepRawModeThroughStops();

// Drops the keys typed but not yet read.
void DiscardTypedAhead(int fd);

// Where the echo of typing goes when standard output is not the terminal:
// the input terminal itself, or /dev/tty when it was opened for reading
// only. -1 when there is none.
int EchoDescriptorFor(int inputFd);

}  // namespace varlok
