/*
 * Turns numbers into sign, significant digits and a decimal exponent. A real is unpacked into its
 * binary parts, made into one exact big integer on the stack, and that integer is divided down to
 * decimal digits, which are then cut to the size of the form. A scaled 64-bit integer needs no big
 * arithmetic and gives its digits directly. Nothing is shared between calls.
 */
#include "numbers/exact_decimal.h"

#include <bit>
#include <cstring>

namespace varlok {
namespace {

// An unsigned integer of up to 384 bits on the stack, enough for the largest
// product needed: a 24-bit significand times 5^149 (the smallest subnormal).
class WideUnsigned {
 public:
  explicit WideUnsigned(uint32_t value) : size_(value != 0 ? 1 : 0) { words_[0] = value; }

  bool IsZero() const { return size_ == 0; }

  // Schoolbook multiplication from the lowest word up; product plus carry always fits 64 bits. The
  // factor must not be zero, or size_ would go on counting words that are zero.
  void MultiplyBy(uint32_t factor) {
    uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      uint64_t product = uint64_t{words_[i]} * factor + carry;
      words_[i] = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) words_[size_++] = static_cast<uint32_t>(carry);
  }

  void ShiftLeft(int bits) {
    if (size_ == 0) return;
    const int wordShift = bits / 32;
    const int bitShift = bits % 32;
    words_[size_] = 0;
    int top = size_;
    // Shifting a 32-bit word by 32 is undefined, so a shift by whole words skips this. The loop
    // runs from the top down because each word takes bits from its still unshifted lower
    // neighbour.
    if (bitShift != 0) {
      for (int i = size_; i > 0; --i) {
        words_[i] = (words_[i] << bitShift) | (words_[i - 1] >> (32 - bitShift));
      }
      words_[0] <<= bitShift;
    }
    if (words_[top] != 0) ++top;
    if (wordShift != 0) {
      std::memmove(words_ + wordShift, words_, sizeof(uint32_t) * top);
      std::memset(words_, 0, sizeof(uint32_t) * wordShift);
    }
    size_ = top + wordShift;
  }

  // Divides in place and gives the remainder.
  uint32_t DivideBy(uint32_t divisor) {
    uint64_t remainder = 0;
    for (int i = size_ - 1; i >= 0; --i) {
      uint64_t part = (remainder << 32) | words_[i];
      // The remainder carried in is below the divisor, so the quotient fits 32 bits.
      words_[i] = static_cast<uint32_t>(part / divisor);
      remainder = part % divisor;
    }
    while (size_ > 0 && words_[size_ - 1] == 0) --size_;
    return static_cast<uint32_t>(remainder);
  }

 private:
  static constexpr int kWords = 12;
  uint32_t words_[kWords + 1] = {};
  // Words in use, lowest first; the top one is nonzero, so zero has size 0.
  int size_;
};

constexpr uint32_t kChunk = 1'000'000'000;  // nine decimal digits
constexpr int kChunkDigits = 9;
constexpr int kMaxChunks = 13;  // 5^149 * 2^24 has 112 digits

// Writes the decimal digits of value (nonzero) into out and gives their number.
int DecimalDigits(WideUnsigned value, uint8_t* out) {
  uint32_t chunks[kMaxChunks];
  int chunkCount = 0;
  while (!value.IsZero()) chunks[chunkCount++] = value.DivideBy(kChunk);

  int length = 0;
  uint8_t top[kChunkDigits];
  int topLength = 0;
  for (uint32_t rest = chunks[chunkCount - 1]; rest != 0; rest /= 10) {
    top[topLength++] = static_cast<uint8_t>(rest % 10);
  }
  while (topLength > 0) out[length++] = top[--topLength];
  // Chunks below the top one keep their leading zeros: 5000000007 splits into 5 and 7, written as
  // 5 and 000000007.
  for (int i = chunkCount - 2; i >= 0; --i) {
    uint32_t chunk = chunks[i];
    for (int place = kChunkDigits - 1; place >= 0; --place) {
      out[length + place] = static_cast<uint8_t>(chunk % 10);
      chunk /= 10;
    }
    length += kChunkDigits;
  }
  return length;
}

}  // namespace

DecimalForm ExactDecimal(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t biasedExponent = (bits >> 23) & 0xFF;
  const uint32_t fraction = bits & 0x7FFFFF;

  DecimalForm form;
  if (biasedExponent == 0 && fraction == 0) return form;  // zero has no sign
  form.negative = (bits >> 31) != 0;

  // The value is significand * 2^exponent; written as whole * 10^power it has a
  // whole number that holds every digit of the finite expansion.
  const uint32_t significand = biasedExponent != 0 ? fraction | 0x800000 : fraction;
  // A subnormal has no hidden bit and shares the exponent of the smallest normal numbers, -149.
  const int exponent = (biasedExponent != 0 ? static_cast<int>(biasedExponent) : 1) - 150;
  WideUnsigned whole(significand);
  int power = 0;
  if (exponent >= 0) {
    whole.ShiftLeft(exponent);
  } else {
    // The largest power of five that fits 32 bits. Since 2^-k = 5^k / 10^k, multiplying by 5^k
    // leaves only a power of ten to account for.
    constexpr uint32_t kFivePow13 = 1'220'703'125;
    int fives = -exponent;
    for (; fives >= 13; fives -= 13) whole.MultiplyBy(kFivePow13);
    uint32_t rest = 1;
    while (fives-- > 0) rest *= 5;
    whole.MultiplyBy(rest);
    power = exponent;
  }

  uint8_t digits[kMaxChunks * kChunkDigits];
  const int length = DecimalDigits(whole, digits);
  // Taken from the full length, before the cut. For 0.5f, 2^23 * 5^24 = 5 * 10^23 has 24 digits
  // and power is -24, so e is 0.
  form.e = length + power;
  int kept = length < kDecimalFormDigits ? length : kDecimalFormDigits;
  while (digits[kept - 1] == 0) --kept;
  std::memcpy(form.digits, digits, kept);
  form.count = kept;
  return form;
}

// Trailing zeros leave the digits but still count in e: 1500 with 3 decimals gives digits 15 and e
// = 4 - 3 = 1. All of up to 20 digits are kept, and a zero keeps the given sign.
DecimalForm DecimalFormOf(uint64_t magnitude, int decimals, bool negative) {
  DecimalForm form;
  form.negative = negative;
  uint8_t reversed[20];
  int length = 0;
  for (; magnitude != 0; magnitude /= 10) reversed[length++] = static_cast<uint8_t>(magnitude % 10);
  int trailingZeros = 0;
  while (trailingZeros < length && reversed[trailingZeros] == 0) ++trailingZeros;
  form.count = length - trailingZeros;
  for (int i = 0; i < form.count; ++i) form.digits[i] = reversed[length - 1 - i];
  form.e = length == 0 ? 0 : length - decimals;
  return form;
}

}  // namespace varlok
