#pragma once
// From bytes to keys.
//
// A single byte maps by its control-character meaning (KeyForByte): 13 is
// Enter, 8 Backspace, 3 Break, 21 Escape, 127 an ordinary character, ...
// On a terminal, KeyDecoder also reads the escape sequences that xterm, tmux
// and the Linux console send for special keys:
//
//   "\x1b[A" or "\x1bOA"     -> Up
//   "\x1b[1;5C" or "\x1bOc"  -> WordRight (Ctrl+Right)
//   "\x1b[3~"                -> Delete
//   "\x1b[[A"                -> Function (F1 on the Linux console)
//   "\x1b" and then a pause  -> Escape
//   "\x1b[99X"               -> OtherSpecial (unknown: consumed whole)
//
// and takes the terminal's erase character (usually 127) as Backspace.

#include <cstdint>
#include <optional>

#include "console/key.h"

namespace varlok {

// Where the decoder's bytes come from.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next byte, waiting as long as needed; nullopt at the end of input.
  virtual std::optional<uint8_t> Next() = 0;
  // The next byte if one arrives within the time; nullopt otherwise.
  virtual std::optional<uint8_t> NextWithin(int milliseconds) = 0;
};

// The key of one byte read on its own (redirected input, or a byte outside
// any escape sequence).
Key KeyForByte(uint8_t byte);

// How long the rest of an escape sequence may take to arrive; a lone Esc is
// an Esc followed by nothing within this time.
inline constexpr int kEscapeWaitMilliseconds = 50;

class KeyDecoder {
 public:
  // eraseCharacter: the terminal's erase character, read as Backspace.
  KeyDecoder(ByteSource& source, std::optional<uint8_t> eraseCharacter);

  // The next key; nullopt at the end of input.
  std::optional<Key> Next();

 private:
  std::optional<uint8_t> TakeByte();
  std::optional<uint8_t> TakeSequenceByte();
  Key AfterEscape();
  Key ControlSequence();
  Key SingleShiftSequence();
  Key LinuxFunctionKey();

  ByteSource& source_;
  std::optional<uint8_t> eraseCharacter_;
  std::optional<uint8_t> heldBack_;  // a byte read ahead that starts the next key
};

}  // namespace varlok
