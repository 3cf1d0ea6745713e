#include "platform/key_events.h"

#include <windows.h>

#include "platform/windows/console_state.h"
#include "platform/windows/handles.h"

namespace varlok {
namespace {

// The character of a key event as a byte in the console's input code page.
void TakeCharacter(wchar_t character, KeyEvent& event) {
  if (character == 0) return;
  event.hasCharacter = true;
  char byte = 0;
  BOOL defaulted = FALSE;
  const bool converted = WideCharToMultiByte(GetConsoleCP(), WC_NO_BEST_FIT_CHARS, &character, 1, &byte, 1,
                                             nullptr, &defaulted) == 1;
  // A surrogate (half of a character beyond U+FFFF) is held by no code page.
  if (!converted || defaulted || (character >= 0xD800 && character <= 0xDFFF)) {
    event.unheldCharacter = true;
    return;
  }
  event.character = static_cast<uint8_t>(byte);
}

}  // namespace

bool GivesKeyEvents(int fd) { return IsConsoleHandle(HandleOf(fd)); }

KeyEventRead ReadKeyEvent(int fd, KeyEvent& event) {
  const HANDLE input = HandleOf(fd);
  for (;;) {
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!ReadConsoleInputW(input, &record, 1, &got) || got != 1) return KeyEventRead::Failed;
    if (record.EventType == WINDOW_BUFFER_SIZE_EVENT) {
      NoteResize();
      return KeyEventRead::Resized;
    }
    if (record.EventType != KEY_EVENT) continue;
    const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
    event = KeyEvent{};
    event.keyDown = key.bKeyDown != 0;
    event.repeatCount = key.wRepeatCount;
    event.virtualKey = key.wVirtualKeyCode;
    event.controlKeys = key.dwControlKeyState;
    TakeCharacter(key.uChar.UnicodeChar, event);
    return KeyEventRead::Got;
  }
}

}  // namespace varlok
