#pragma once
// The eight decimal digits of a number below 10^8, all found at once in one
// 64-bit word: two divisions by a constant split it into halves, and
// multiply-shift steps, each exact in a known range, split every half into
// its digits side by side.

#include <cstdint>

namespace varlok {

// The digits of n, leading zeros included, as the bytes of a word in text
// order: byte i (bits 8i to 8i + 7) holds the value 0 to 9 of the i-th digit
// from the left. Stored in little-endian order the word reads as the digits.
// Exact for every n below 10^8; above, the digits are wrong.
//
// Worked example, n = 12345678 (a word is shown as its lanes, lowest first):
//   fours    = 1234 | 5678 << 32               32-bit lanes [1234, 5678]
//   hundreds: 1234 * 10486 = 12939724, >> 20 = 12;
//             5678 * 10486 = 59539508, >> 20 = 56        lanes [12, 56]
//   pairs    = hundreds | remainders << 16     16-bit lanes [12, 34, 56, 78]
//   tens:     12 * 103 = 1236, >> 10 = 1;  34 * 103 = 3502, >> 10 = 3;
//             56 * 103 = 5768, >> 10 = 5;  78 * 103 = 8034, >> 10 = 7
//   result   = tens | units << 8               bytes [1, 2, 3, 4, 5, 6, 7, 8]
//            = 0x0807060504030201
//
// Why each step is exact:
//   x * 10486 >> 20 is x / 100 for x below 43699; the halves are below 10^4.
//   Their products stay below 2^27, so the low half's never reaches the high
//   half at bit 32, and the quotients (below 100) fit the 7 bits kept.
//   y * 103 >> 10 is y / 10 for y below 179; the pairs are below 100. Their
//   products stay below 2^14, within a 16-bit lane, and the quotients (below
//   10) fit the 4 bits kept.
constexpr uint64_t EightDigits(uint32_t n) {
  const uint64_t fours = (n / 10'000) | (uint64_t{n % 10'000} << 32);           // abcd, efgh
  const uint64_t hundreds = ((fours * 10'486) >> 20) & 0x0000007F'0000007FULL;  // ab, ef
  const uint64_t pairs = hundreds | ((fours - 100 * hundreds) << 16);           // ab, cd, ef, gh
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F'000F000FULL;         // a, c, e, g
  return tens | ((pairs - 10 * tens) << 8);
}

static_assert(EightDigits(12'345'678) == 0x08070605'04030201ULL);

}  // namespace varlok
