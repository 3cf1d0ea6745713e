#include "console/key_decoder.h"

#include <string>
#include <vector>

namespace varlok {

namespace {

constexpr uint8_t kEsc = 0x1b;
// No sequence a keyboard sends is longer; anything longer is noise.
constexpr std::size_t kLongestSequence = 32;

constexpr Key Special(KeyKind kind) { return Key::Of(kind); }

// The xterm modifier parameter: 1 none, 5 Ctrl; every other combination
// (Shift, Alt, ...) makes a key this editor has no use for.
constexpr int kNoModifier = 1;
constexpr int kCtrl = 5;

Key WithModifier(int modifier, KeyKind plain, KeyKind withCtrl) {
  if (modifier == kNoModifier) return Special(plain);
  if (modifier == kCtrl) return Special(withCtrl);
  return Special(KeyKind::OtherSpecial);
}

// Keys named by a final letter: CSI A, CSI 1;5C, SS3 H, ...
Key LetterKey(uint8_t final, int modifier) {
  switch (final) {
    case 'A': return WithModifier(modifier, KeyKind::Up, KeyKind::OtherSpecial);
    case 'B': return WithModifier(modifier, KeyKind::Down, KeyKind::OtherSpecial);
    case 'C': return WithModifier(modifier, KeyKind::Right, KeyKind::WordRight);
    case 'D': return WithModifier(modifier, KeyKind::Left, KeyKind::WordLeft);
    case 'H': return WithModifier(modifier, KeyKind::Home, KeyKind::CtrlHome);
    case 'F': return WithModifier(modifier, KeyKind::End, KeyKind::EraseToEnd);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':  // F1 to F4
      return WithModifier(modifier, KeyKind::Function, KeyKind::OtherSpecial);
    case 'M': return WithModifier(modifier, KeyKind::Enter, KeyKind::OtherSpecial);  // keypad Enter
    case 'c': return Special(KeyKind::WordRight);                                    // rxvt Ctrl+Right
    case 'd': return Special(KeyKind::WordLeft);                                     // rxvt Ctrl+Left
    default: return Special(KeyKind::OtherSpecial);
  }
}

// Keys named by a number: CSI 3~, CSI 6;5~.
Key NumberedKey(int code, int modifier) {
  switch (code) {
    case 1:
    case 7: return WithModifier(modifier, KeyKind::Home, KeyKind::CtrlHome);
    case 4:
    case 8: return WithModifier(modifier, KeyKind::End, KeyKind::EraseToEnd);
    case 2: return WithModifier(modifier, KeyKind::Insert, KeyKind::OtherSpecial);
    case 3: return WithModifier(modifier, KeyKind::Delete, KeyKind::OtherSpecial);
    case 5: return WithModifier(modifier, KeyKind::PageUp, KeyKind::OtherSpecial);
    case 6: return WithModifier(modifier, KeyKind::PageDown, KeyKind::CtrlPageDown);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:  // F1 to F5
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:  // F6 to F10
    case 23:
    case 24:  // F11, F12
      return WithModifier(modifier, KeyKind::Function, KeyKind::OtherSpecial);
    default: return Special(KeyKind::OtherSpecial);
  }
}

// "1;5" -> {1, 5}; an empty parameter is 0. nullopt for private forms ("?1").
std::optional<std::vector<int>> ParseParameters(const std::string& text) {
  std::vector<int> values{0};
  for (char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      if (values.back() > 9999) return std::nullopt;
      values.back() = values.back() * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  return values;
}

}  // namespace

Key KeyForByte(uint8_t byte) {
  switch (byte) {
    case 0: return Special(KeyKind::OtherSpecial);   // NUL
    case 2: return Special(KeyKind::WordLeft);       // Ctrl+B
    case 3: return Special(KeyKind::Break);          // Ctrl+C
    case 5: return Special(KeyKind::EraseToEnd);     // Ctrl+E
    case 6: return Special(KeyKind::WordRight);      // Ctrl+F
    case 7: return Special(KeyKind::OtherSpecial);   // Ctrl+G
    case 8: return Special(KeyKind::Backspace);      // Ctrl+H
    case 9: return Special(KeyKind::Tab);            // Ctrl+I
    case 10: return Special(KeyKind::LineFeed);      // Ctrl+J
    case 11: return Special(KeyKind::Home);          // Ctrl+K
    case 12: return Special(KeyKind::OtherSpecial);  // Ctrl+L
    case 13: return Special(KeyKind::Enter);         // Ctrl+M
    case 14: return Special(KeyKind::End);           // Ctrl+N
    case 18: return Special(KeyKind::Insert);        // Ctrl+R
    case 20: return Special(KeyKind::CtrlT);
    case 21: return Special(KeyKind::Escape);  // Ctrl+U
    case kEsc: return Special(KeyKind::Escape);
    case 28: return Special(KeyKind::Right);  // Ctrl+backslash
    case 29: return Special(KeyKind::Left);   // Ctrl+]
    default: return Key::Char(byte);
  }
}

KeyDecoder::KeyDecoder(ByteSource& source, std::optional<uint8_t> eraseCharacter)
    : source_(source), eraseCharacter_(eraseCharacter) {}

std::optional<Key> KeyDecoder::Next() {
  std::optional<uint8_t> byte = TakeByte();
  if (!byte) return std::nullopt;
  if (*byte == kEsc) return AfterEscape();
  if (eraseCharacter_ && *byte == *eraseCharacter_) return Special(KeyKind::Backspace);
  return KeyForByte(*byte);
}

std::optional<uint8_t> KeyDecoder::TakeByte() {
  if (heldBack_) {
    std::optional<uint8_t> byte = heldBack_;
    heldBack_.reset();
    return byte;
  }
  return source_.Next();
}

// Inside a sequence the rest arrives at once; a gap means it was cut short.
std::optional<uint8_t> KeyDecoder::TakeSequenceByte() { return source_.NextWithin(kEscapeWaitMilliseconds); }

Key KeyDecoder::AfterEscape() {
  std::optional<uint8_t> byte = TakeSequenceByte();
  if (!byte) return Special(KeyKind::Escape);
  if (*byte == '[') return ControlSequence();
  if (*byte == 'O') return SingleShiftSequence();
  // Alt+key: terminals send Esc and the key's character at once. It is a
  // special key like any other (a beep), not an Esc that erases the line. A
  // control character there is a key of its own after an Esc (Esc Esc, Esc
  // Ctrl+C): the Esc alone, then that key.
  if (*byte >= 0x20 && *byte != 0x7f) return Special(KeyKind::OtherSpecial);
  heldBack_ = byte;
  return Special(KeyKind::Escape);
}

// CSI: parameter bytes, intermediate bytes, one final byte.
Key KeyDecoder::ControlSequence() {
  std::string parameters;
  std::size_t length = 0;
  std::optional<uint8_t> byte = TakeSequenceByte();
  if (byte == '[') return LinuxFunctionKey();
  bool intermediates = false;
  while (byte && length++ < kLongestSequence) {
    if (*byte >= 0x30 && *byte <= 0x3f && !intermediates) {
      parameters.push_back(static_cast<char>(*byte));
    } else if (*byte >= 0x20 && *byte <= 0x2f) {
      intermediates = true;
    } else if (*byte >= 0x40 && *byte <= 0x7e) {
      std::optional<std::vector<int>> values = ParseParameters(parameters);
      if (!values || intermediates) return Special(KeyKind::OtherSpecial);
      if (*byte == '~') return NumberedKey((*values)[0], values->size() > 1 ? (*values)[1] : kNoModifier);
      // rxvt marks Ctrl by the final "^" instead of a parameter.
      if (*byte == '^') {
        return values->size() == 1 ? NumberedKey((*values)[0], kCtrl) : Special(KeyKind::OtherSpecial);
      }
      // "CSI 1;5C" and the older "CSI 5C" both carry the modifier last.
      int modifier = parameters.empty() ? kNoModifier : values->back();
      return LetterKey(*byte, modifier);
    } else {
      heldBack_ = byte;  // not part of any sequence: it is the next key
      return Special(KeyKind::OtherSpecial);
    }
    byte = TakeSequenceByte();
  }
  return Special(KeyKind::OtherSpecial);
}

// SS3: an optional modifier digit, then one letter.
Key KeyDecoder::SingleShiftSequence() {
  int modifier = kNoModifier;
  std::optional<uint8_t> byte = TakeSequenceByte();
  if (byte && *byte >= '0' && *byte <= '9') {
    modifier = *byte - '0';
    byte = TakeSequenceByte();
  }
  if (!byte) return Special(KeyKind::OtherSpecial);
  if (*byte < 0x40 || *byte > 0x7e) {
    heldBack_ = byte;
    return Special(KeyKind::OtherSpecial);
  }
  return LetterKey(*byte, modifier);
}

// The Linux console's F1 to F5: "\x1b[[A" to "\x1b[[E".
Key KeyDecoder::LinuxFunctionKey() {
  std::optional<uint8_t> byte = TakeSequenceByte();
  if (byte && *byte >= 'A' && *byte <= 'E') return Special(KeyKind::Function);
  if (byte && (*byte < 0x40 || *byte > 0x7e)) heldBack_ = byte;
  return Special(KeyKind::OtherSpecial);
}

}  // namespace varlok
