#pragma once
// The keys the line editor acts on. The decoder turns terminal bytes (or the
// bytes of a redirected input) into these; the editor never sees a byte
// sequence.

#include <cstdint>

namespace varlok {

enum class KeyKind : uint8_t {
  Character,  // put into the line; Key::character holds the byte
  Enter,      // Ctrl+M
  Backspace,  // Ctrl+H, and the terminal's erase character
  Delete,
  Left,        // Ctrl+]
  Right,       // Ctrl+backslash
  Home,        // Ctrl+K
  End,         // Ctrl+N
  WordLeft,    // Ctrl+Left, Ctrl+B
  WordRight,   // Ctrl+Right, Ctrl+F
  EraseToEnd,  // Ctrl+End, Ctrl+E
  Escape,      // Esc, Ctrl+U
  Insert,      // Ins, Ctrl+R
  Tab,         // Ctrl+I
  LineFeed,    // Ctrl+J
  CtrlT,
  Break,     // Ctrl+C
  Function,  // F1 to F12
  Up,
  Down,
  PageUp,
  PageDown,
  CtrlHome,
  CtrlPageDown,
  OtherSpecial,  // Ctrl+G, Ctrl+L, NUL, any other or unknown special key
};

struct Key {
  KeyKind kind = KeyKind::OtherSpecial;
  uint8_t character = 0;  // the byte of a Character key

  static constexpr Key Of(KeyKind kind) { return Key{kind, 0}; }
  static constexpr Key Char(uint8_t byte) { return Key{KeyKind::Character, byte}; }
  friend bool operator==(Key, Key) = default;
};

}  // namespace varlok
