// The index texts at the edges of each length of digits, counted from 0 and
// from 1, and past the eight digits worked out at once; vertices named again
// and in turn.

#include "numbers/index_texts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace varlok {
namespace {

std::string TextOf(const IndexTexts& texts, uint32_t vertex) {
  char room[IndexTexts::kCopySize];
  return std::string(room, texts.LayOut(room, vertex));
}

TEST(IndexTexts, EveryLengthOfDigitsFromZeroAndFromOne) {
  const IndexTexts fromZero(0, 0);
  const IndexTexts fromOne(0, 1);
  const struct {
    uint32_t vertex;
    const char* fromZero;
    const char* fromOne;
  } cases[] = {
      {0, "0", "1"},
      {9, "9", "10"},
      {10, "10", "11"},
      {99, "99", "100"},
      {1'000, "1000", "1001"},
      {65'535, "65535", "65536"},
      {9'999'999, "9999999", "10000000"},
      {99'999'999, "99999999", "100000000"},
      {100'000'000, "100000000", "100000001"},
      {4'294'967'295, "4294967295", "4294967296"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vertex);
    EXPECT_EQ(TextOf(fromZero, c.vertex), c.fromZero);
    EXPECT_EQ(TextOf(fromOne, c.vertex), c.fromOne);
  }
}

// Texts are remembered for the vertices named lately: vertices whose indices
// lie a multiple of 1024 apart (or far more) keep their own texts whatever
// the order they are named in.
TEST(IndexTexts, VerticesNamedInTurnKeepTheirOwnTexts) {
  const IndexTexts fromOne(0, 1);
  const struct {
    uint32_t vertex;
    const char* text;
  } turns[] = {{5, "6"},       {1029, "1030"}, {5, "6"}, {2053, "2054"},
               {1029, "1030"}, {1, "2"},       {0, "1"}, {1, "2"}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.vertex);
    EXPECT_EQ(TextOf(fromOne, turn.vertex), turn.text);
  }
}

}  // namespace
}  // namespace varlok
