#pragma once
// From the key events of a console that gives them (platform/key_events.h)
// to the keys the line editor acts on, the same keys the decoder reads from
// a terminal's bytes:
//
//   Left arrow                 -> Left;   with Ctrl -> WordLeft
//   Esc                        -> Escape, at once
//   Ctrl+C (character 3)       -> Break;  the break key's own event too
//   "a", AltGr+Q ("@")         -> the character's byte
//   Alt+a                      -> OtherSpecial (as a terminal's Esc a)
//   Shift, Ctrl, Alt alone; a key let go  -> no key

#include <functional>
#include <optional>

#include "console/key.h"
#include "platform/key_events.h"

namespace varlok {

std::optional<Key> KeyForEvent(const KeyEvent& event);

// The keys of the console's key events. A change of the window's size while a
// key is awaited is shown (showResized) before the wait goes on; a key held
// down comes as often as it repeated.
class KeyEventReader {
 public:
  KeyEventReader(int fd, std::function<void()> showResized);

  // The next key; nullopt when the console cannot be read.
  std::optional<Key> Next();

 private:
  int fd_;
  std::function<void()> showResized_;
  Key repeated_;
  int repeats_ = 0;
};

}  // namespace varlok
