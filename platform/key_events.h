#pragma once
// A console that reports its keyboard as key events (the Windows console)
// instead of a terminal's bytes: the event's fields as the console gives
// them, for console/key_event_keys.h to turn into keys.

#include <cstdint>

namespace varlok {

struct KeyEvent {
  bool keyDown = true;
  uint16_t repeatCount = 1;
  uint16_t virtualKey = 0;  // the key's virtual-key code
  // The character it types, as a byte in the console's code page; none for a
  // key that types nothing or a character the code page does not hold.
  bool hasCharacter = false;
  bool unheldCharacter = false;  // a character the code page does not hold
  uint8_t character = 0;
  uint32_t controlKeys = 0;  // the Alt, Ctrl, Shift and lock keys held, and the enhanced-key bit
};

// Whether fd is a console that gives key events.
bool GivesKeyEvents(int fd);

enum class KeyEventRead {
  Got,      // a key event
  Resized,  // the window changed its size
  Failed,   // the console cannot be read
};

// Waits for the next key event or size change; other events are passed over.
KeyEventRead ReadKeyEvent(int fd, KeyEvent& event);

}  // namespace varlok
