#pragma once
// The decimal text of every vertex index of a mesh, counted from 0 or from 1:
// a lattice names each vertex in some six faces and four links. Each text is
// worked out as it is laid out, all its digits at once (EightDigits), which
// costs less than a table of them would in memory and in cache misses.

#include <bit>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "base/little_endian.h"
#include "numbers/eight_digits.h"

namespace varlok {

class IndexTexts {
 public:
  // Bytes that LayOut may write whatever the text's length.
  static constexpr std::size_t kCopySize = 16;

  // The texts of first, first + 1, ... for count vertices.
  IndexTexts(std::size_t /*count*/, uint64_t first) : first_(first) {}

  // Lays out the text of the vertex's index from at, which must have room for
  // kCopySize bytes; gives its end.
  char* LayOut(char* at, uint32_t vertex) const {
    const uint64_t index = first_ + vertex;
    if (index >= kEightDigitsEnd) return std::to_chars(at, at + kCopySize, index).ptr;
    // The leading zeros are the low bytes of the digits' word: shifted out,
    // with the top byte's bit keeping 0 one digit long.
    const uint64_t digits = EightDigits(static_cast<uint32_t>(index));
    const int zeros = std::countr_zero(digits | uint64_t{1} << 56) / 8;
    StoreLittleEndian(at, (digits >> (8 * zeros)) | 0x3030303030303030);
    return at + (8 - zeros);
  }

 private:
  static constexpr uint64_t kEightDigitsEnd = 100'000'000;
  uint64_t first_;
};

}  // namespace varlok
