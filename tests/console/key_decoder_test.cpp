#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scripted_bytes.h"

namespace varlok {
namespace {

using test::Burst;

std::vector<Key> Decode(const std::vector<Burst>& bursts, std::optional<uint8_t> erase = 127) {
  test::ScriptedBytes bytes(bursts);
  KeyDecoder decoder(bytes, erase);
  std::vector<Key> keys;
  while (std::optional<Key> key = decoder.Next()) keys.push_back(*key);
  return keys;
}

constexpr Key K(KeyKind kind) { return Key::Of(kind); }

struct SequenceCase {
  const char* bytes;
  KeyKind kind;
};

TEST(KeyDecoderTest, TerminalSequencesGiveTheirKeys) {
  // clang-format off
  const std::vector<SequenceCase> cases = {
      // xterm (normal and application cursor keys)
      {"\x1b[A", KeyKind::Up}, {"\x1b[B", KeyKind::Down}, {"\x1b[C", KeyKind::Right},
      {"\x1b[D", KeyKind::Left}, {"\x1bOA", KeyKind::Up}, {"\x1bOD", KeyKind::Left},
      {"\x1b[H", KeyKind::Home}, {"\x1b[F", KeyKind::End}, {"\x1bOH", KeyKind::Home},
      {"\x1bOF", KeyKind::End}, {"\x1b[2~", KeyKind::Insert}, {"\x1b[3~", KeyKind::Delete},
      {"\x1b[5~", KeyKind::PageUp}, {"\x1b[6~", KeyKind::PageDown},
      {"\x1b[1;5D", KeyKind::WordLeft}, {"\x1b[1;5C", KeyKind::WordRight},
      {"\x1b[1;5F", KeyKind::EraseToEnd}, {"\x1b[1;5H", KeyKind::CtrlHome},
      {"\x1b[6;5~", KeyKind::CtrlPageDown}, {"\x1b[5D", KeyKind::WordLeft},
      {"\x1bOP", KeyKind::Function}, {"\x1bOS", KeyKind::Function}, {"\x1b[15~", KeyKind::Function},
      {"\x1b[17~", KeyKind::Function}, {"\x1b[21~", KeyKind::Function}, {"\x1b[24~", KeyKind::Function},
      // tmux / screen
      {"\x1b[1~", KeyKind::Home}, {"\x1b[4~", KeyKind::End}, {"\x1b[1;5~", KeyKind::CtrlHome},
      {"\x1b[4;5~", KeyKind::EraseToEnd},
      // the Linux console
      {"\x1b[[A", KeyKind::Function}, {"\x1b[[E", KeyKind::Function}, {"\x1b[11~", KeyKind::Function},
      // rxvt
      {"\x1bOd", KeyKind::WordLeft}, {"\x1bOc", KeyKind::WordRight}, {"\x1b[7^", KeyKind::CtrlHome},
      {"\x1b[8^", KeyKind::EraseToEnd}, {"\x1b[7~", KeyKind::Home}, {"\x1b[8~", KeyKind::End},
      // keys this editor has no use for
      {"\x1b[1;2C", KeyKind::OtherSpecial}, {"\x1b[1;3D", KeyKind::OtherSpecial},
      {"\x1b[1;5A", KeyKind::OtherSpecial}, {"\x1b[Z", KeyKind::OtherSpecial},
      {"\x1b[3;5~", KeyKind::OtherSpecial}, {"\x1b[1;5P", KeyKind::OtherSpecial},
      // clang-format on
  };
  for (const SequenceCase& c : cases) {
    EXPECT_EQ(Decode({c.bytes}), std::vector<Key>{K(c.kind)}) << "bytes ESC" << (c.bytes + 1);
  }
}

TEST(KeyDecoderTest, UnknownSequencesAreConsumedWhole) {
  EXPECT_EQ(Decode({"\x1b[99Xa"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('a')}));
  EXPECT_EQ(Decode({"\x1b[200~b"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('b')}));
  EXPECT_EQ(Decode({"\x1b[?1;2cc"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('c')}));
  EXPECT_EQ(Decode({"\x1b[[Zd"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('d')}));
  // A control byte cannot stand inside a sequence: it is the next key.
  EXPECT_EQ(Decode({"\x1b[1\r"}), (std::vector<Key>{K(KeyKind::OtherSpecial), K(KeyKind::Enter)}));
}

TEST(KeyDecoderTest, AnEscFollowedByAPauseIsTheEscKey) {
  EXPECT_EQ(Decode({"\x1b"}), std::vector<Key>{K(KeyKind::Escape)});
  // The same bytes as an arrow, but with the pause after the Esc: Esc, then two characters.
  EXPECT_EQ(Decode({"\x1b", "[A"}), (std::vector<Key>{K(KeyKind::Escape), Key::Char('['), Key::Char('A')}));
  EXPECT_EQ(Decode({"\x1b[A"}), std::vector<Key>{K(KeyKind::Up)});
  // A sequence cut short by a pause is consumed as an unknown key.
  EXPECT_EQ(Decode({"\x1b[1;", "x"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('x')}));
  // Alt+key (Esc and a character at once) is one special key; Esc right
  // before a control character is Esc, then that key.
  EXPECT_EQ(Decode({"\x1bx", "y"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('y')}));
  EXPECT_EQ(Decode({std::string("\x1b") + "5"}), std::vector<Key>{K(KeyKind::OtherSpecial)});
  EXPECT_EQ(Decode({"\x1b\xe9"}), std::vector<Key>{K(KeyKind::OtherSpecial)});
  EXPECT_EQ(Decode({"\x1b\x1b[C"}), (std::vector<Key>{K(KeyKind::Escape), K(KeyKind::Right)}));
  EXPECT_EQ(Decode({"\x1b\x03"}), (std::vector<Key>{K(KeyKind::Escape), K(KeyKind::Break)}));
  EXPECT_EQ(Decode({"\x1b\x7f"}, 127), (std::vector<Key>{K(KeyKind::Escape), K(KeyKind::Backspace)}));
}

TEST(KeyDecoderTest, TheTerminalsEraseCharacterIsBackspace) {
  EXPECT_EQ(Decode({"\x7f"}, 127), std::vector<Key>{K(KeyKind::Backspace)});
  EXPECT_EQ(Decode({"\x7f"}, std::nullopt), std::vector<Key>{Key::Char(127)});
  // A terminal set to erase with Ctrl+? elsewhere leaves 127 a character.
  EXPECT_EQ(Decode({"\x7f\x19"}, 0x19), (std::vector<Key>{Key::Char(127), K(KeyKind::Backspace)}));
  EXPECT_EQ(Decode({"\x08"}, 127), std::vector<Key>{K(KeyKind::Backspace)});
}

struct ByteCase {
  uint8_t byte;
  Key key;
};

TEST(KeyDecoderTest, ControlCharactersHaveTheirEditingMeaning) {
  // clang-format off
  const std::vector<ByteCase> cases = {
      {0, K(KeyKind::OtherSpecial)}, {1, Key::Char(1)},          {2, K(KeyKind::WordLeft)},
      {3, K(KeyKind::Break)},        {4, Key::Char(4)},          {5, K(KeyKind::EraseToEnd)},
      {6, K(KeyKind::WordRight)},    {7, K(KeyKind::OtherSpecial)}, {8, K(KeyKind::Backspace)},
      {9, K(KeyKind::Tab)},          {10, K(KeyKind::LineFeed)}, {11, K(KeyKind::Home)},
      {12, K(KeyKind::OtherSpecial)}, {13, K(KeyKind::Enter)},   {14, K(KeyKind::End)},
      {15, Key::Char(15)},           {16, Key::Char(16)},        {17, Key::Char(17)},
      {18, K(KeyKind::Insert)},      {19, Key::Char(19)},        {20, K(KeyKind::CtrlT)},
      {21, K(KeyKind::Escape)},      {22, Key::Char(22)},        {26, Key::Char(26)},
      {27, K(KeyKind::Escape)},      {28, K(KeyKind::Right)},    {29, K(KeyKind::Left)},
      {30, Key::Char(30)},           {31, Key::Char(31)},        {127, Key::Char(127)},
      {128, Key::Char(128)},         {255, Key::Char(255)},      {'a', Key::Char('a')},
      // clang-format on
  };
  for (const ByteCase& c : cases) EXPECT_EQ(KeyForByte(c.byte), c.key) << "byte " << int{c.byte};
  // On a terminal too, outside a sequence.
  EXPECT_EQ(Decode({"\x03\x15\x0d"}),
            (std::vector<Key>{K(KeyKind::Break), K(KeyKind::Escape), K(KeyKind::Enter)}));
}

// Every edge of the decoder's byte classes, with the keys that each side of
// it gives. Bytes in one string arrive at once; a new burst comes after a
// pause unless it names its own delay.
struct Boundary {
  const char* what;
  std::vector<Burst> bursts;
  std::vector<Key> keys;
  std::optional<uint8_t> erase = 127;
};

std::vector<Boundary> Boundaries() {
  const Key esc = K(KeyKind::Escape);
  const Key other = K(KeyKind::OtherSpecial);
  const Key backspace = K(KeyKind::Backspace);
  auto c = [](char byte) { return Key::Char(static_cast<uint8_t>(byte)); };
  const std::string zeros28(28, '0');
  constexpr int kWait = kEscapeWaitMilliseconds;
  return {
      // The byte right after an Esc: a control character is a key of its own,
      // anything from the blank up (but 127) makes one Alt+key.
      {"Esc, 0x1F", {"\x1b\x1f"}, {esc, c('\x1f')}},
      {"Esc, blank", {"\x1b "}, {other}},
      {"Esc, blank, x", {"\x1b x"}, {other, c('x')}},
      {"Esc, 0x21", {"\x1b!"}, {other}},
      {"Esc, 0x7E", {"\x1b~"}, {other}},
      {"Esc, 0x7F as the erase character", {"\x1b\x7f"}, {esc, backspace}},
      {"Esc, 0x7F on a terminal without one", {"\x1b\x7f"}, {esc, c('\x7f')}, std::nullopt},
      {"Esc, the erase character 0x19", {"\x1b\x19"}, {esc, backspace}, 0x19},
      {"Esc, 0x80", {"\x1b\x80"}, {other}},
      {"Esc, 0xFF", {"\x1b\xff"}, {other}},
      {"Esc, NUL", {std::string("\x1b\0", 2)}, {esc, other}},
      {"Esc, Enter", {"\x1b\r"}, {esc, K(KeyKind::Enter)}},
      {"Esc, Ctrl+U", {"\x1b\x15"}, {esc, esc}},
      {"Esc, Esc at the end", {"\x1b\x1b"}, {esc, esc}},
      {"Esc, Alt+x", {"\x1b\x1bx"}, {esc, other}},
      // The input ends, or pauses, inside a sequence: what came is one unknown key.
      {"text, then Esc at the end", {"ab\x1b"}, {c('a'), c('b'), esc}},
      {"CSI at the end", {"\x1b["}, {other}},
      {"CSI with parameters at the end", {"\x1b[1;5"}, {other}},
      {"SS3 at the end", {"\x1bO"}, {other}},
      {"SS3 with its modifier at the end", {"\x1bO5"}, {other}},
      {"Linux function key at the end", {"\x1b[["}, {other}},
      {"CSI, a pause, A", {"\x1b[", "A"}, {other, c('A')}},
      {"SS3, a pause, A", {"\x1bO", "A"}, {other, c('A')}},
      {"Linux function key, a pause, A", {"\x1b[[", "A"}, {other, c('A')}},
      // The wait for the rest: each byte of a sequence may take up to the wait.
      {"the rest 10 ms late", {"\x1b", {"[A", 10}}, {K(KeyKind::Up)}},
      {"the rest just in time", {"\x1b", {"[A", kWait - 1}}, {K(KeyKind::Up)}},
      {"the rest too late", {"\x1b", {"[A", kWait + 1}}, {esc, c('['), c('A')}},
      {"each byte within the wait", {"\x1b", {"[", kWait - 1}, {"A", kWait - 1}}, {K(KeyKind::Up)}},
      {"the final byte too late", {"\x1b[1;5", {"C", kWait + 1}}, {other, c('C')}},
      {"Alt+x with the x 10 ms late", {"\x1b", {"x", 10}}, {other}},
      // CSI: parameter bytes 0x30 to 0x3F, intermediates 0x20 to 0x2F, finals 0x40 to 0x7E.
      {"CSI with a colon", {"\x1b[1:5Cz"}, {other, c('z')}},
      {"CSI with a private marker", {"\x1b[>1Az"}, {other, c('z')}},
      {"CSI with a blank intermediate", {"\x1b[1 Cz"}, {other, c('z')}},
      {"CSI with the intermediate 0x2F", {"\x1b[3/~z"}, {other, c('z')}},
      {"CSI, a parameter after an intermediate", {"\x1b[ 1A"}, {other, c('1'), c('A')}},
      {"CSI ending in 0x40", {"\x1b[@z"}, {other, c('z')}},
      {"CSI ending in 0x7E without a number", {"\x1b[~z"}, {other, c('z')}},
      {"CSI cut by 0x1F", {"\x1b[1\x1f"}, {other, c('\x1f')}},
      {"CSI cut by 0x7F", {"\x1b[1\x7f"}, {other, backspace}},
      {"CSI cut by 0x80", {"\x1b[\x80"}, {other, c('\x80')}},
      {"CSI cut by Enter at its start", {"\x1b[\r"}, {other, K(KeyKind::Enter)}},
      {"CSI cut by a new sequence", {"\x1b[1\x1b[A"}, {other, K(KeyKind::Up)}},
      // Parameter values.
      {"leading zeros", {"\x1b[003~"}, {K(KeyKind::Delete)}},
      {"an empty first parameter", {"\x1b[;5C"}, {K(KeyKind::WordRight)}},
      {"modifier 1", {"\x1b[3;1~"}, {K(KeyKind::Delete)}},
      {"modifier 4", {"\x1b[1;4C"}, {other}},
      {"modifier 6", {"\x1b[1;6C"}, {other}},
      {"a key number past 2^32 does not wrap to 3", {"\x1b[4294967299~"}, {other}},
      {"a modifier past 2^32 does not wrap to 5", {"\x1b[1;4294967301C"}, {other}},
      {"rxvt Ctrl with two parameters", {"\x1b[1;5^"}, {other}},
      {"rxvt Ctrl without a number", {"\x1b[^"}, {other}},
      {"rxvt Ctrl+Ins", {"\x1b[2^"}, {other}},
      // The longest sequence: 32 bytes after the "[" still make a key, 33 are noise.
      {"32 bytes", {"\x1b[1;" + zeros28 + "5C"}, {K(KeyKind::WordRight)}},
      {"33 bytes", {"\x1b[1;0" + zeros28 + "5Cz"}, {other, c('z')}},
      // SS3: a modifier digit 0 to 9, then a final 0x40 to 0x7E.
      {"keypad Enter", {"\x1bOM"}, {K(KeyKind::Enter)}},
      {"SS3 with Ctrl", {"\x1bO5C"}, {K(KeyKind::WordRight)}},
      {"SS3 with the modifier 0", {"\x1bO0Az"}, {other, c('z')}},
      {"SS3 with the modifier 9", {"\x1bO9Az"}, {other, c('z')}},
      {"SS3, 0x2F", {"\x1bO/"}, {other, c('/')}},
      {"SS3, 0x3A", {"\x1bO:"}, {other, c(':')}},
      {"SS3, 0x3F", {"\x1bO?"}, {other, c('?')}},
      {"SS3, 0x40", {"\x1bO@z"}, {other, c('z')}},
      {"SS3, 0x7E", {"\x1bO~z"}, {other, c('z')}},
      {"SS3, 0x7F", {"\x1bO\x7f"}, {other, backspace}},
      {"SS3, Enter", {"\x1bO\r"}, {other, K(KeyKind::Enter)}},
      // The Linux console's F1 to F5: "[[" and A to E.
      {"Linux, 0x40", {"\x1b[[@z"}, {other, c('z')}},
      {"Linux, F", {"\x1b[[Fz"}, {other, c('z')}},
      {"Linux, a digit", {"\x1b[[1"}, {other, c('1')}},
      {"Linux, 0x7F", {"\x1b[[\x7f"}, {other, backspace}},
  };
}

TEST(KeyDecoderTest, EachSideOfEveryBoundaryGivesItsKeys) {
  for (const Boundary& b : Boundaries()) {
    std::string bytes;
    for (const Burst& burst : b.bursts) bytes += ::testing::PrintToString(burst.bytes) + " ";
    EXPECT_EQ(Decode(b.bursts, b.erase), b.keys) << b.what << ": " << bytes;
  }
}

}  // namespace
}  // namespace varlok
