#include "console/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varlok {
namespace {

// Bytes as a terminal sends them: each burst arrives at once, with a pause
// (longer than the Esc wait) between bursts.
class ScriptedBytes : public ByteSource {
 public:
  explicit ScriptedBytes(std::vector<std::string> bursts) : bursts_(std::move(bursts)) {}

  std::optional<uint8_t> Next() override {
    while (burst_ < bursts_.size() && at_ == bursts_[burst_].size()) NextBurst();
    if (burst_ == bursts_.size()) return std::nullopt;
    return static_cast<uint8_t>(bursts_[burst_][at_++]);
  }

  std::optional<uint8_t> NextWithin(int) override {
    if (burst_ == bursts_.size()) return std::nullopt;
    if (at_ == bursts_[burst_].size()) {
      NextBurst();  // the pause has gone by
      return std::nullopt;
    }
    return static_cast<uint8_t>(bursts_[burst_][at_++]);
  }

 private:
  void NextBurst() {
    ++burst_;
    at_ = 0;
  }
  std::vector<std::string> bursts_;
  std::size_t burst_ = 0;
  std::size_t at_ = 0;
};

std::vector<Key> Decode(std::vector<std::string> bursts, std::optional<uint8_t> erase = 127) {
  ScriptedBytes bytes(std::move(bursts));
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
  };
  for (const SequenceCase& c : cases) {
    EXPECT_EQ(Decode({c.bytes}), std::vector<Key>{K(c.kind)}) << "bytes ESC" << (c.bytes + 1);
  }
}

TEST(KeyDecoderTest, UnknownSequencesAreConsumedWhole) {
  EXPECT_EQ(Decode({"\x1b[99X" "a"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('a')}));
  EXPECT_EQ(Decode({"\x1b[200~" "b"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('b')}));
  EXPECT_EQ(Decode({"\x1b[?1;2c" "c"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('c')}));
  EXPECT_EQ(Decode({"\x1b[[Z" "d"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('d')}));
  // A control byte cannot stand inside a sequence: it is the next key.
  EXPECT_EQ(Decode({"\x1b[1\r"}), (std::vector<Key>{K(KeyKind::OtherSpecial), K(KeyKind::Enter)}));
}

TEST(KeyDecoderTest, AnEscFollowedByAPauseIsTheEscKey) {
  EXPECT_EQ(Decode({"\x1b"}), std::vector<Key>{K(KeyKind::Escape)});
  // The same bytes as an arrow, but with the pause after the Esc: Esc, then two characters.
  EXPECT_EQ(Decode({"\x1b", "[A"}),
            (std::vector<Key>{K(KeyKind::Escape), Key::Char('['), Key::Char('A')}));
  EXPECT_EQ(Decode({"\x1b[A"}), std::vector<Key>{K(KeyKind::Up)});
  // A sequence cut short by a pause is consumed as an unknown key.
  EXPECT_EQ(Decode({"\x1b[1;", "x"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('x')}));
  // Alt+key (Esc and a character at once) is one special key; Esc right
  // before a control character is Esc, then that key.
  EXPECT_EQ(Decode({"\x1bx", "y"}), (std::vector<Key>{K(KeyKind::OtherSpecial), Key::Char('y')}));
  EXPECT_EQ(Decode({"\x1b" "5"}), std::vector<Key>{K(KeyKind::OtherSpecial)});
  EXPECT_EQ(Decode({"\x1b\xe9"}), std::vector<Key>{K(KeyKind::OtherSpecial)});
  EXPECT_EQ(Decode({"\x1b\x1b[C"}), (std::vector<Key>{K(KeyKind::Escape), K(KeyKind::Right)}));
  EXPECT_EQ(Decode({"\x1b\x03"}), (std::vector<Key>{K(KeyKind::Escape), K(KeyKind::Break)}));
  EXPECT_EQ(Decode({"\x1b\x7f"}, 127), (std::vector<Key>{K(KeyKind::Escape), K(KeyKind::Backspace)}));
}

TEST(KeyDecoderTest, TheTerminalsEraseCharacterIsBackspace) {
  EXPECT_EQ(Decode({"\x7f"}, 127), std::vector<Key>{K(KeyKind::Backspace)});
  EXPECT_EQ(Decode({"\x7f"}, std::nullopt), std::vector<Key>{Key::Char(127)});
  // A terminal set to erase with Ctrl+? elsewhere leaves 127 a character.
  EXPECT_EQ(Decode({"\x7f" "\x19"}, 0x19), (std::vector<Key>{Key::Char(127), K(KeyKind::Backspace)}));
  EXPECT_EQ(Decode({"\x08"}, 127), std::vector<Key>{K(KeyKind::Backspace)});
}

struct ByteCase {
  uint8_t byte;
  Key key;
};

TEST(KeyDecoderTest, ControlCharactersHaveTheirEditingMeaning) {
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
  };
  for (const ByteCase& c : cases) EXPECT_EQ(KeyForByte(c.byte), c.key) << "byte " << int{c.byte};
  // On a terminal too, outside a sequence.
  EXPECT_EQ(Decode({"\x03\x15\x0d"}),
            (std::vector<Key>{K(KeyKind::Break), K(KeyKind::Escape), K(KeyKind::Enter)}));
}

}  // namespace
}  // namespace varlok
