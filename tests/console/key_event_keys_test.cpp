/*
 * Runs key events built from plain numbers through KeyForEvent and checks the key that comes back,
 * or that none does. A table row goes through Pressed, which turns it into a KeyEvent, so the
 * expected results can be listed without a Windows header. The press test walks the whole table,
 * and the release test builds its events the same way and then marks them as released.
 */
#include "console/key_event_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace varlok {
namespace {

// A KEY_EVENT_RECORD as the Windows console gives it for a key press: the
// virtual-key code, the character (here already a byte in code page 437, or
// none) and the control-key state, with the numbers Windows documents.
struct EventCase {
  const char* what;
  uint16_t virtualKey;
  // Wider than a byte so that the two negative marks cannot collide with a real character, 0 to
  // 255.
  int character;  // -1: none; -2: a character code page 437 does not hold
  uint32_t controlKeys;
  // nullopt means the press gives no key at all, as for Shift alone; OtherSpecial is still a key
  // that the caller receives.
  std::optional<Key> key;
};

// One bit each, so states combine with |: kLeftCtrl | kEnhanced is 0x108.
constexpr uint32_t kRightAlt = 0x01, kLeftAlt = 0x02, kLeftCtrl = 0x08, kRightCtrl = 0x04, kShift = 0x10,
                   kNumLock = 0x20, kEnhanced = 0x100;
// 0x01 | 0x08 = 0x09. Rows with this pair and a character expect that character, '@' for AltGr+Q,
// while kLeftAlt with 'a' expects OtherSpecial, so the pair must not be taken for a plain Alt or
// Ctrl.
constexpr uint32_t kAltGr = kRightAlt | kLeftCtrl;  // how the console reports AltGr

constexpr std::optional<Key> K(KeyKind kind) { return Key::Of(kind); }
constexpr std::optional<Key> C(uint8_t byte) { return Key::Char(byte); }

// Leaves keyDown at its default, which the table relies on to mean a press.
KeyEvent Pressed(const EventCase& row) {
  KeyEvent event;
  event.virtualKey = row.virtualKey;
  event.controlKeys = row.controlKeys;
  // -2 counts as having a character: the event then says both that there is one and that it is
  // unheld, with the byte left at 0.
  event.hasCharacter = row.character != -1;
  event.unheldCharacter = row.character == -2;
  // Without the test for negatives the cast would turn -2 into 254 and -1 into 255, both real
  // bytes.
  event.character = row.character >= 0 ? static_cast<uint8_t>(row.character) : 0;
  return event;
}

// Neighbouring rows pin the limits: 0x7B (F12) is a Function key and 0x7C (F13) is not. Character
// 127 with virtual key 0x08 gives Backspace.
TEST(KeyEventKeysTest, ConsoleKeyPressesGiveTheTerminalsKeys) {
  // clang-format off
  const std::vector<EventCase> cases = {
      {"a", 0x41, 'a', 0, C('a')},
      {"Shift+A", 0x41, 'A', kShift, C('A')},
      {"digit with Num Lock", 0x31, '1', kNumLock, C('1')},
      {"e acute, code page 437", 0xDE, 0x82, 0, C(0x82)},
      {"euro sign, not in 437", 0x45, -2, kAltGr, K(KeyKind::OtherSpecial)},
      {"AltGr+Q on a German keyboard", 0x51, '@', kAltGr, C('@')},
      {"AltGr+8 on a German keyboard", 0x38, '[', kAltGr, C('[')},
      {"Alt+a", 0x41, 'a', kLeftAlt, K(KeyKind::OtherSpecial)},
      {"Enter", 0x0D, 13, 0, K(KeyKind::Enter)},
      {"keypad Enter", 0x0D, 13, kEnhanced, K(KeyKind::Enter)},
      {"Esc", 0x1B, 27, 0, K(KeyKind::Escape)},
      {"Backspace", 0x08, 8, 0, K(KeyKind::Backspace)},
      {"Ctrl+Backspace", 0x08, 127, kLeftCtrl, K(KeyKind::Backspace)},
      {"Tab", 0x09, 9, 0, K(KeyKind::Tab)},
      {"Shift+Tab", 0x09, 9, kShift, K(KeyKind::OtherSpecial)},
      {"Ctrl+C", 0x43, 3, kLeftCtrl, K(KeyKind::Break)},
      {"right Ctrl+C", 0x43, 3, kRightCtrl | kEnhanced, K(KeyKind::Break)},
      {"Ctrl+Break", 0x03, -1, kLeftCtrl, K(KeyKind::Break)},
      {"Ctrl+A", 0x41, 1, kLeftCtrl, C(1)},
      {"Ctrl+B", 0x42, 2, kLeftCtrl, K(KeyKind::WordLeft)},
      {"Ctrl+H", 0x48, 8, kLeftCtrl, K(KeyKind::Backspace)},
      {"Ctrl+U", 0x55, 21, kLeftCtrl, K(KeyKind::Escape)},
      {"Ctrl+]", 0xDD, 29, kLeftCtrl, K(KeyKind::Left)},
      {"Ctrl+backslash", 0xDC, 28, kLeftCtrl, K(KeyKind::Right)},
      {"Ctrl+1, no character", 0x31, -1, kLeftCtrl, K(KeyKind::OtherSpecial)},
      {"Left", 0x25, -1, kEnhanced, K(KeyKind::Left)},
      {"keypad 4 without Num Lock", 0x25, -1, 0, K(KeyKind::Left)},
      {"Right", 0x27, -1, kEnhanced, K(KeyKind::Right)},
      {"Ctrl+Left", 0x25, -1, kLeftCtrl | kEnhanced, K(KeyKind::WordLeft)},
      {"Ctrl+Right", 0x27, -1, kRightCtrl | kEnhanced, K(KeyKind::WordRight)},
      {"Shift+Left", 0x25, -1, kShift | kEnhanced, K(KeyKind::OtherSpecial)},
      {"Up", 0x26, -1, kEnhanced, K(KeyKind::Up)},
      {"Down", 0x28, -1, kEnhanced, K(KeyKind::Down)},
      {"Ctrl+Up", 0x26, -1, kLeftCtrl | kEnhanced, K(KeyKind::OtherSpecial)},
      {"Home", 0x24, -1, kEnhanced, K(KeyKind::Home)},
      {"Ctrl+Home", 0x24, -1, kLeftCtrl | kEnhanced, K(KeyKind::CtrlHome)},
      {"End", 0x23, -1, kEnhanced, K(KeyKind::End)},
      {"Ctrl+End", 0x23, -1, kLeftCtrl | kEnhanced, K(KeyKind::EraseToEnd)},
      {"Insert", 0x2D, -1, kEnhanced, K(KeyKind::Insert)},
      {"Delete", 0x2E, -1, kEnhanced, K(KeyKind::Delete)},
      {"Alt+Delete", 0x2E, -1, kLeftAlt | kEnhanced, K(KeyKind::OtherSpecial)},
      {"Page Up", 0x21, -1, kEnhanced, K(KeyKind::PageUp)},
      {"Page Down", 0x22, -1, kEnhanced, K(KeyKind::PageDown)},
      {"Ctrl+Page Down", 0x22, -1, kLeftCtrl | kEnhanced, K(KeyKind::CtrlPageDown)},
      {"F1", 0x70, -1, 0, K(KeyKind::Function)},
      {"F12", 0x7B, -1, 0, K(KeyKind::Function)},
      {"Shift+F1", 0x70, -1, kShift, K(KeyKind::OtherSpecial)},
      {"F13", 0x7C, -1, 0, K(KeyKind::OtherSpecial)},
      {"Shift alone", 0x10, -1, kShift, std::nullopt},
      {"left Ctrl alone", 0x11, -1, kLeftCtrl, std::nullopt},
      {"AltGr alone", 0x12, -1, kAltGr | kEnhanced, std::nullopt},
      {"Caps Lock", 0x14, -1, 0, std::nullopt},
      {"Windows key", 0x5B, -1, kEnhanced, std::nullopt},
      {"Pause", 0x13, -1, 0, std::nullopt},
  };
  // clang-format on
  for (const EventCase& row : cases) {
    EXPECT_EQ(KeyForEvent(Pressed(row)), row.key) << row.what;
  }
}

TEST(KeyEventKeysTest, KeysLetGoGiveNothing) {
  // The empty last member is never read here. Pressed, these rows would give 'a', Escape and
  // Break.
  for (const EventCase& row : {EventCase{"a", 0x41, 'a', 0, {}}, EventCase{"Esc", 0x1B, 27, 0, {}},
                               EventCase{"Ctrl+C", 0x43, 3, kLeftCtrl, {}}}) {
    KeyEvent released = Pressed(row);
    // Changed after Pressed has filled the event, so this flag alone separates it from a press
    // that gives a key. If releases counted too, one Ctrl+C stroke would give Break twice.
    released.keyDown = false;
    EXPECT_EQ(KeyForEvent(released), std::nullopt) << row.what;
  }
}

}  // namespace
}  // namespace varlok
