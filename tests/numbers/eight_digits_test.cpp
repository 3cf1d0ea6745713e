// The eight digits of a number in one word, against integer division in the
// test: at the edges of its range and of the range of each of its steps.

#include "numbers/eight_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace varlok {
namespace {

// The digits of n by division: byte i holds the i-th digit from the left.
uint64_t DigitsByDivision(uint32_t n) {
  uint64_t word = 0;
  uint32_t rest = n;
  for (int i = 7; i >= 0; --i) {
    word |= uint64_t{rest % 10} << (8 * i);
    rest /= 10;
  }
  return word;
}

// The word's bytes read as digits, in text order.
std::string DigitText(uint64_t word) {
  std::string text;
  for (int i = 0; i < 8; ++i) text += static_cast<char>('0' + ((word >> (8 * i)) & 0xFF));
  return text;
}

TEST(EightDigits, NumbersAtTheEdgesOfItsRange) {
  struct Row {
    uint32_t n;
    const char* digits;
  };
  const Row rows[] = {
      {0, "00000000"},          {1, "00000001"},          {9, "00000009"},
      {10, "00000010"},         {99, "00000099"},         {100, "00000100"},
      {9'999, "00009999"},      {10'000, "00010000"},     {10'001, "00010001"},
      {99'999, "00099999"},     {999'999, "00999999"},    {1'000'000, "01000000"},
      {9'999'999, "09999999"},  {10'000'000, "10000000"}, {12'345'678, "12345678"},
      {87'654'321, "87654321"}, {90'909'090, "90909090"}, {99'990'000, "99990000"},
      {99'009'900, "99009900"}, {99'999'999, "99999999"},  // the largest: every half 9999, every pair 99
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    EXPECT_EQ(DigitText(EightDigits(row.n)), row.digits);
    EXPECT_EQ(EightDigits(row.n), DigitsByDivision(row.n));
  }
  EXPECT_EQ(EightDigits(12'345'678), 0x08070605'04030201ULL);  // the worked example of the header
}

TEST(EightDigits, EveryHalfInEitherPlace) {
  // Each half (below 10^4) is divided by 100 and each of its pairs by 10 on
  // its own: every value of a half, low and high, beside the other half at
  // both of its ends, covers every step at every value it can meet.
  for (uint32_t half = 0; half < 10'000; ++half) {
    for (const uint32_t n : {half, half * 10'000, half * 10'000 + 9'999, 99'990'000 + half}) {
      ASSERT_EQ(EightDigits(n), DigitsByDivision(n)) << n;
    }
  }
}

TEST(EightDigits, NumbersAcrossTheWholeRange) {
  for (uint32_t n = 0; n < 100'000'000; n += 9'973) ASSERT_EQ(EightDigits(n), DigitsByDivision(n)) << n;
}

}  // namespace
}  // namespace varlok
