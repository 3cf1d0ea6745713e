#pragma once
// Reading a fuzz input as the values a target builds its case from.

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace varlok::fuzz {

// Bytes and little-endian words from the front of the input; zeros past its end.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  uint32_t Word() {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word |= static_cast<uint32_t>(Byte()) << (8 * i);
    return word;
  }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
};

// A radius as the dialogue leaves one: finite and not negative (0 for a tiny reply).
inline float Radius(uint32_t bits, float fallback) {
  const float value = std::fabs(std::bit_cast<float>(bits));
  return std::isfinite(value) ? value : fallback;
}

}  // namespace varlok::fuzz
