#include "console/key_event_keys.h"

#include <cstdint>
#include <utility>

#include "console/key_decoder.h"
#include "platform/window_size.h"

namespace varlok {
namespace {

// The virtual-key codes and control-key bits of the Windows console, as it
// documents them.
enum VirtualKey : uint16_t {
  kCancel = 0x03,  // Ctrl+Break
  kBack = 0x08,
  kTab = 0x09,
  kReturn = 0x0D,
  kShift = 0x10,
  kControl = 0x11,
  kMenu = 0x12,  // Alt
  kPause = 0x13,
  kCapital = 0x14,
  kEscape = 0x1B,
  kPrior = 0x21,
  kNext = 0x22,
  kEnd = 0x23,
  kHome = 0x24,
  kLeft = 0x25,
  kUp = 0x26,
  kRight = 0x27,
  kDown = 0x28,
  kInsert = 0x2D,
  kDelete = 0x2E,
  kLeftWindows = 0x5B,
  kRightWindows = 0x5C,
  kApplications = 0x5D,
  kF1 = 0x70,
  kF12 = 0x7B,
  kF24 = 0x87,
  kNumLock = 0x90,
  kScroll = 0x91,
  kLeftShift = 0xA0,
  kRightMenu = 0xA5,
};
constexpr uint32_t kRightAlt = 0x0001;
constexpr uint32_t kLeftAlt = 0x0002;
constexpr uint32_t kRightCtrl = 0x0004;
constexpr uint32_t kLeftCtrl = 0x0008;
constexpr uint32_t kShiftHeld = 0x0010;

struct Modifiers {
  bool ctrl;
  bool alt;
  bool shift;
};

Modifiers ModifiersOf(uint32_t controlKeys) {
  return {(controlKeys & (kLeftCtrl | kRightCtrl)) != 0, (controlKeys & (kLeftAlt | kRightAlt)) != 0,
          (controlKeys & kShiftHeld) != 0};
}

bool IsModifierOrLock(uint16_t key) {
  return key == kShift || key == kControl || key == kMenu || key == kCapital || key == kNumLock ||
         key == kScroll || key == kLeftWindows || key == kRightWindows || key == kApplications ||
         (key >= kLeftShift && key <= kRightMenu);
}

// As a terminal's modifier parameter: none, or Ctrl alone; any other
// combination makes a key the editor has no use for.
Key Plain(Modifiers held, KeyKind plain, KeyKind withCtrl) {
  if (held.alt || held.shift) return Key::Of(KeyKind::OtherSpecial);
  return Key::Of(held.ctrl ? withCtrl : plain);
}

// The keys that type no character, by their virtual-key code.
std::optional<Key> NavigationKey(uint16_t key, Modifiers held) {
  switch (key) {
    case kLeft: return Plain(held, KeyKind::Left, KeyKind::WordLeft);
    case kRight: return Plain(held, KeyKind::Right, KeyKind::WordRight);
    case kUp: return Plain(held, KeyKind::Up, KeyKind::OtherSpecial);
    case kDown: return Plain(held, KeyKind::Down, KeyKind::OtherSpecial);
    case kHome: return Plain(held, KeyKind::Home, KeyKind::CtrlHome);
    case kEnd: return Plain(held, KeyKind::End, KeyKind::EraseToEnd);
    case kInsert: return Plain(held, KeyKind::Insert, KeyKind::OtherSpecial);
    case kDelete: return Plain(held, KeyKind::Delete, KeyKind::OtherSpecial);
    case kPrior: return Plain(held, KeyKind::PageUp, KeyKind::OtherSpecial);
    case kNext: return Plain(held, KeyKind::PageDown, KeyKind::CtrlPageDown);
    default: break;
  }
  if (key >= kF1 && key <= kF12) return Plain(held, KeyKind::Function, KeyKind::OtherSpecial);
  if (key > kF12 && key <= kF24) return Key::Of(KeyKind::OtherSpecial);
  return std::nullopt;
}

}  // namespace

std::optional<Key> KeyForEvent(const KeyEvent& event) {
  if (!event.keyDown || IsModifierOrLock(event.virtualKey)) return std::nullopt;
  const Modifiers held = ModifiersOf(event.controlKeys);
  switch (event.virtualKey) {
    case kCancel: return Key::Of(KeyKind::Break);
    case kPause: return std::nullopt;  // Pause alone: the console holds its output
    case kEscape: return Key::Of(KeyKind::Escape);
    case kReturn: return Key::Of(KeyKind::Enter);  // also the keypad's, and with any modifier
    case kBack: return Key::Of(KeyKind::Backspace);
    case kTab: return held.shift || held.alt ? Key::Of(KeyKind::OtherSpecial) : Key::Of(KeyKind::Tab);
    default: break;
  }
  if (std::optional<Key> navigation = NavigationKey(event.virtualKey, held)) return navigation;
  if (!event.hasCharacter || event.unheldCharacter) return Key::Of(KeyKind::OtherSpecial);
  // Alt with a key types an Alt key, which the editor has no use for; AltGr
  // (which the console gives as Ctrl and Alt) types its character.
  if (held.alt && !held.ctrl) return Key::Of(KeyKind::OtherSpecial);
  if (held.alt && held.ctrl && event.character < 0x20) return Key::Of(KeyKind::OtherSpecial);
  return KeyForByte(event.character);
}

KeyEventReader::KeyEventReader(int fd, std::function<void()> showResized)
    : fd_(fd), showResized_(std::move(showResized)) {}

std::optional<Key> KeyEventReader::Next() {
  if (repeats_ > 0) {
    --repeats_;
    return repeated_;
  }
  for (;;) {
    KeyEvent event;
    const KeyEventRead read = ReadKeyEvent(fd_, event);
    if (read == KeyEventRead::Failed) return std::nullopt;
    if (TakeResize()) showResized_();
    if (read == KeyEventRead::Resized) continue;
    if (const std::optional<Key> key = KeyForEvent(event)) {
      repeated_ = *key;
      repeats_ = event.repeatCount > 1 ? event.repeatCount - 1 : 0;
      return key;
    }
  }
}

}  // namespace varlok
