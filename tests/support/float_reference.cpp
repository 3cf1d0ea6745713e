/*
 * Turns singles into decimal text with whole-number arithmetic alone, so no floating-point
 * rounding enters. Decompose splits a value into a significand and a power of two, Natural scales
 * that to a whole number, and its digits are then cut into integer part and fraction.
 * ExactFloatText keeps every digit, while ReferenceFieldText rounds to a number of decimals and
 * fits the result into a field, changing to exponent form when it is far too wide. Values must be
 * finite, as the exponent field 255 is not treated apart.
 */
#include "support/float_reference.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>

namespace varlok::test {
namespace {

// A non-negative whole number in base 2^32, least significant word first.
class Natural {
 public:
  explicit Natural(uint64_t value) {
    words_[0] = static_cast<uint32_t>(value);
    words_[1] = static_cast<uint32_t>(value >> 32);
  }

  bool IsZero() const {
    return std::all_of(words_.begin(), words_.end(), [](uint32_t w) { return w == 0; });
  }

  // A carry out of the top word is dropped, so the result must stay below 2^416. The largest
  // singles, just under 2^128, leave room for 86 factors of ten.
  void Multiply(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& word : words_) {
      // Cannot overflow: (2^32 - 1)^2 plus a carry below 2^32 is still less than 2^64.
      const uint64_t product = uint64_t{word} * factor + carry;
      word = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
  }

  void Add(const Natural& other) {
    uint64_t carry = 0;
    for (std::size_t i = 0; i < kWords; ++i) {
      const uint64_t sum = uint64_t{words_[i]} + other.words_[i] + carry;
      words_[i] = static_cast<uint32_t>(sum);
      carry = sum >> 32;
    }
  }

  // Multiplies (bits > 0) or divides, dropping the remainder (bits < 0), by 2^|bits|.
  void Shift(int bits) {
    // Built in a second array because each new word reads two old ones, which writing in place
    // could already have changed.
    std::array<uint32_t, kWords> shifted{};
    for (std::size_t i = 0; i < kWords; ++i) shifted[i] = BitsFrom(static_cast<int>(i) * 32 - bits);
    words_ = shifted;
  }

  static Natural PowerOfTwo(int exponent) {
    Natural power(1);
    power.Shift(exponent);
    return power;
  }

  // The decimal digits, "0" for zero.
  std::string Digits() const {
    constexpr uint32_t kChunk = 1'000'000'000;
    Natural rest = *this;
    std::string digits;
    do {
      uint64_t remainder = 0;
      for (std::size_t i = kWords; i-- > 0;) {
        const uint64_t part = (remainder << 32) | rest.words_[i];
        // The remainder is below 10^9, so the quotient always fits one word.
        rest.words_[i] = static_cast<uint32_t>(part / kChunk);
        remainder = part % kChunk;
      }
      // Each round gives nine digits, lowest first, zeros included; the surplus ones at the top
      // are removed below, keeping one for the value 0.
      for (int i = 0; i < 9; ++i, remainder /= 10) digits.push_back(static_cast<char>('0' + remainder % 10));
    } while (!rest.IsZero());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::reverse(digits.begin(), digits.end());
    return digits;
  }

 private:
  uint32_t Word(int index) const { return index >= 0 && index < static_cast<int>(kWords) ? words_[index] : 0; }

  // The 32 bits from bit `first` upward; bits outside the number are 0.
  uint32_t BitsFrom(int first) const {
    // Rounds down for negative positions too, where plain division would round towards zero. From
    // bit -8, word is -1 and offset 24, so the result is word 0 moved up by 8 bits.
    const int word = first >= 0 ? first / 32 : -((31 - first) / 32);
    const int offset = first - 32 * word;
    const uint64_t window = Word(word) | uint64_t{Word(word + 1)} << 32;
    return static_cast<uint32_t>(window >> offset);
  }

  static constexpr std::size_t kWords = 13;  // 416 bits: m * 5^149 needs 371
  std::array<uint32_t, kWords> words_{};
};

struct BinaryValue {
  bool negative;  // below zero; a negative zero is not
  uint32_t significand;
  int exponent;  // value = significand * 2^exponent
};

BinaryValue Decompose(float value) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const int biased = static_cast<int>((bits >> 23) & 0xFF);
  const uint32_t fraction = bits & 0x7FFFFF;
  BinaryValue binary;
  // A normal number has a leading bit that is not stored; a subnormal has none and shares the
  // exponent -149 of the smallest normals. 1.0 becomes 8388608 * 2^-23.
  binary.significand = biased == 0 ? fraction : fraction | 0x800000;
  binary.exponent = (biased == 0 ? 1 : biased) - 150;
  binary.negative = (bits >> 31) != 0 && binary.significand != 0;
  return binary;
}

// |value| * 10^decimals rounded to a whole number, halves away from zero: floor(x + 1/2).
std::string RoundedDigits(const BinaryValue& binary, int decimals) {
  Natural scaled(binary.significand);
  for (int i = 0; i < decimals; ++i) scaled.Multiply(10);
  if (binary.exponent >= 0) {
    scaled.Shift(binary.exponent);
  } else {
    // Adds one half in units of 2^exponent before the shift drops the remainder. 2.5 with no
    // decimals is 10485760 * 2^-22; adding 2^21 and shifting by 22 gives 3.
    scaled.Add(Natural::PowerOfTwo(-binary.exponent - 1));
    scaled.Shift(binary.exponent);
  }
  return scaled.Digits();
}

// Keeps the first `count` digits, adding one when the next digit is 5 or more;
// gives whether the number grew by a digit ("999" -> "100").
bool CutDigits(std::string& digits, std::size_t count) {
  if (digits.size() <= count) {
    digits.append(count - digits.size(), '0');
    return false;
  }
  const bool up = digits[count] >= '5';
  digits.resize(count);
  if (!up) return false;
  for (std::size_t i = count; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    // A 9 turns to 0 and the carry moves left: "1996" cut to three digits becomes "200".
    digits[i] = '0';
  }
  // Reached only when all the kept digits were 9; the length stays at count, so the caller must
  // raise its exponent by one.
  digits.insert(digits.begin(), '1');
  digits.resize(count);
  return true;
}

}  // namespace

std::string ExactFloatText(float value) {
  const BinaryValue binary = Decompose(value);
  const int places = binary.exponent < 0 ? -binary.exponent : 0;  // m / 2^s = m * 5^s / 10^s
  Natural whole(binary.significand);
  if (binary.exponent >= 0) whole.Shift(binary.exponent);
  for (int i = 0; i < places; ++i) whole.Multiply(5);
  std::string digits = whole.Digits();
  // Pads so that at least one digit stands before the point: 0.5 has 24 places and the 24 digits
  // of 5 * 10^23, and one more zero gives "0" and "5".
  if (static_cast<int>(digits.size()) <= places) digits.insert(0, places + 1 - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - places);
  std::string fraction = digits.substr(digits.size() - places);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (!fraction.empty()) text.append(".").append(fraction);
  return binary.negative ? text.insert(0, 1, '-') : text;
}

std::string ReferenceFieldText(float value, int integerPlaces, int decimals) {
  const BinaryValue binary = Decompose(value);
  const std::string digits = RoundedDigits(binary, decimals);
  const bool zero = digits == "0";
  // May be negative for small values: 0.004 with three decimals has the digits "4" and gives -2.
  const int integerDigits = zero ? 0 : static_cast<int>(digits.size()) - decimals;  // e
  const std::string sign = binary.negative ? "-" : "";
  const int excess = std::max(integerDigits, 0) + static_cast<int>(sign.size()) - integerPlaces;

  // Up to four characters too many are written out behind a "%": 1234.5 in two integer places with
  // one decimal gives "%1234.5". From five on the exponent form is used.
  if (excess < 5) {
    std::string padded = digits;
    if (static_cast<int>(padded.size()) < decimals + 1) padded.insert(0, decimals + 1 - padded.size(), '0');
    const std::string fraction = padded.substr(padded.size() - decimals);
    std::string whole = integerDigits > 0 ? padded.substr(0, padded.size() - decimals) : "";
    std::string text;
    if (excess > 0) {
      text.append("%").append(sign).append(whole);
    } else {
      int spare = -excess;
      // The zero before the point is written only where a place is free: 0.5 with one decimal
      // gives "  0.5" in three places, but -0.5 in one place gives "-.5".
      if (whole.empty() && spare > 0) {
        whole.push_back('0');
        --spare;
      }
      text.append(spare, ' ').append(sign).append(whole);
    }
    if (decimals > 0) text.append(".").append(fraction);
    return text;
  }

  // Exponent form: one place held for the sign, the rest before the point.
  int lead = std::max(integerPlaces - 1, 0);
  // Without this no digit at all would be kept.
  if (lead == 0 && decimals == 0) lead = 1;
  std::string kept = digits;
  // CutDigits shortens kept and reports a carry that lengthened the number. 1234567 in two places
  // with one decimal has seven integer digits and lead 1, keeps "12" and gets exponent 6: "%
  // 1.2E+06".
  const int exponent = integerDigits + (CutDigits(kept, lead + decimals) ? 1 : 0) - lead;
  std::string text(1, '%');
  text.append(std::max(integerPlaces - lead - static_cast<int>(sign.size()), 0), ' ');
  text.append(sign).append(kept, 0, lead);
  if (decimals > 0) text.append(".").append(kept, lead);
  const int magnitude = std::abs(exponent);
  text += exponent < 0 ? "E-" : "E+";
  // Two digits are enough, since a finite single has at most 39 integer digits.
  text += static_cast<char>('0' + magnitude / 10);
  text += static_cast<char>('0' + magnitude % 10);
  return text;
}

}  // namespace varlok::test
