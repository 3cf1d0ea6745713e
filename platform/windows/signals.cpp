#include "platform/signals.h"

#include <windows.h>

#include "platform/windows/console_state.h"
#include "platform/windows/ending_lock.h"

namespace varlok {
namespace {

// The statuses a POSIX shell gives a process its signal ended: 128 and the
// signal's number (SIGHUP for a closed console window, SIGINT for Ctrl+C
// and Ctrl+Break, SIGTERM for a logoff or shutdown).
constexpr UINT kClosedStatus = 129;
constexpr UINT kBreakStatus = 130;
constexpr UINT kEndedStatus = 143;

// VK_CANCEL: the key event the break key is given as while the keyboard is raw.
constexpr WORD kBreakKey = VK_CANCEL;

SignalCleanup endingCleanup = nullptr;
SRWLOCK endingLock{};  // SRWLOCK_INIT, which is all zeros

// While the keyboard is read raw, Ctrl+C arrives as a key of its own;
// Ctrl+Break never does, so it is put among the keys, as the break key of
// the reply being read (or of the next one).
bool PassBreakToKeyboard() {
  if (!KeyboardIsRaw()) return false;
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = TRUE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = kBreakKey;
  record.Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
  DWORD written = 0;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  return WriteConsoleInputW(input, &record, 1, &written) != 0 && written == 1;
}

// Runs on a thread of its own, which the system starts for the event.
BOOL WINAPI EndOnConsoleEvent(DWORD event) {
  UINT status = kEndedStatus;
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      if (PassBreakToKeyboard()) return TRUE;
      status = kBreakStatus;
      break;
    case CTRL_CLOSE_EVENT: status = kClosedStatus; break;
    default: break;
  }
  HoldEnding();  // for good: the process ends here
  if (endingCleanup != nullptr) endingCleanup();
  TerminateProcess(GetCurrentProcess(), status);
  return TRUE;
}

}  // namespace

void HoldEnding() { AcquireSRWLockExclusive(&endingLock); }

void ReleaseEnding() { ReleaseSRWLockExclusive(&endingLock); }

void CleanUpOnEndingSignals(SignalCleanup cleanup) {
  endingCleanup = cleanup;
  SetConsoleCtrlHandler(EndOnConsoleEvent, TRUE);
}

// Windows has no file size limit signal: a write past a limit fails.
void IgnoreFileSizeLimitSignal() {}

// Windows has no stop signal: the thread that writes the files waits for
// good, and what ends the process comes from outside (the test hook that
// pauses between blocks, then Ctrl+C on the console). Not SuspendThread:
// wine cannot end a process one of whose threads is suspended.
void StopThisProcess() { Sleep(INFINITE); }

}  // namespace varlok
