// The index texts at the edges of each length of digits, counted from 0 and
// from 1, and past the eight digits worked out at once.

#include "writers/index_texts.h"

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

}  // namespace
}  // namespace varlok
