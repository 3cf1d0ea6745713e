#pragma once
// The system's two real fields, "###.#####" (coordinates) and "##.###"
// (radii), have a layout of their own for every value that fits them: the
// value is rounded with 64-bit integers straight from its binary value, and
// its text is put together from ready texts of integer parts and digit
// groups. It gives the text the general rules give.
//
//   WritePlainField<3, 5>(123.456789f, out)  -> "123.45679"
//   WritePlainField<3, 5>(-0.015625f, out)   -> " -0.01563"
//   WritePlainField<2, 3>(99.9996f, out)     -> null (rounds to 100.000, too wide)

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "numbers/integer_rounding.h"
#include "numbers/number_picture.h"

namespace varlok {

// The fields with a layout of their own: a point and digit places only, no
// sign, currency, grouping, star fill or carets.
enum class SystemField : uint8_t {
  Other,
  Coordinate,  // "###.#####"
  Radius,      // "##.###"
};

inline SystemField SystemFieldOf(const PictureField& field) {
  const bool plain = field.hasPoint && !field.thousands && !field.leadingSign &&
                     field.trailingSign == TrailingSign::None && !field.currency && !field.starFill &&
                     field.exponentDigits == 0;
  if (plain && field.integerPlaces == 3 && field.decimals == 5) return SystemField::Coordinate;
  if (plain && field.integerPlaces == 2 && field.decimals == 3) return SystemField::Radius;
  return SystemField::Other;
}

// The width of a "###.#####" field.
inline constexpr std::size_t kCoordinateWidth = 9;

// The integer part of each whole number below 10^kIntegerPlaces with its
// fill, its sign and the point after it. Made once, at compile time.
template <int kIntegerPlaces>
struct IntegerTexts {
  static constexpr int kCount = kPowersOfTen[kIntegerPlaces];
  // [negative][whole]: "  7." or " -7." in three places; entries without room for the minus stay unused.
  std::array<std::array<char, 4>, kCount> texts[2] = {};

  constexpr IntegerTexts() {
    for (int negative = 0; negative < 2; ++negative) {
      for (int whole = 0; whole < kCount; ++whole) {
        std::array<char, 4>& text = texts[negative][whole];
        int place = kIntegerPlaces - 1;
        int rest = whole;
        do {
          text[place--] = static_cast<char>('0' + rest % 10);
          rest /= 10;
        } while (rest != 0 && place >= 0);
        if (negative != 0 && place >= 0) text[place--] = '-';
        while (place >= 0) text[place--] = ' ';
        text[kIntegerPlaces] = '.';
      }
    }
  }
};

// The digits of every number below 10^kDigits, leading zeros included.
template <int kDigits>
struct DigitGroups {
  std::array<std::array<char, 4>, kPowersOfTen[kDigits]> texts = {};

  constexpr DigitGroups() {
    for (int n = 0; n < static_cast<int>(kPowersOfTen[kDigits]); ++n) {
      int rest = n;
      for (int place = kDigits - 1; place >= 0; --place) {
        texts[n][place] = static_cast<char>('0' + rest % 10);
        rest /= 10;
      }
    }
  }
};

template <int kIntegerPlaces>
inline constexpr IntegerTexts<kIntegerPlaces> kIntegerTexts;
inline constexpr DigitGroups<2> kDigitPairs;
inline constexpr DigitGroups<3> kDigitTriples;

// The text of a value in the plain field of kIntegerPlaces and kDecimals
// places, or null when it does not fit there (or is not finite). Rounds
// |value| * 10^kDecimals half away from zero straight from the binary value,
// then puts the integer part, with its fill, sign and point, and the decimals
// together from ready texts. Writes a byte past the text and gives its end.
template <int kIntegerPlaces, int kDecimals>
char* WritePlainField(float value, char* out) {
  static_assert(kIntegerPlaces >= 2 && kIntegerPlaces <= 3 && (kDecimals == 3 || kDecimals == 5));
  constexpr int kDigits = kIntegerPlaces + kDecimals;

  const uint32_t bits = std::bit_cast<uint32_t>(value);
  const uint32_t biasedExponent = (bits >> 23) & 0xFF;
  // value = significand * 2^-shift; from 2^23 on (and for infinities and NaNs)
  // the shift is 0 or less, and no such value fits.
  const int shift = 150 - static_cast<int>(biasedExponent + (biasedExponent == 0 ? 1 : 0));
  if (shift <= 0) return nullptr;
  const uint64_t significand = (bits & 0x7FFFFF) | (uint64_t{biasedExponent != 0} << 23);
  const uint64_t scaled = significand * kPowersOfTen[kDecimals];  // below 2^41
  // Past a shift of 63 the value is below 2^-22 and rounds to 0 as it does at 63.
  const int cut = shift < 63 ? shift : 63;
  const uint64_t rounded = (scaled + (uint64_t{1} << (cut - 1))) >> cut;
  const int negative = IsNegative(bits) ? 1 : 0;
  if (rounded >= kPowersOfTen[kDigits - negative]) return nullptr;

  const uint32_t whole = static_cast<uint32_t>(rounded / kPowersOfTen[kDecimals]);
  const uint32_t decimals = static_cast<uint32_t>(rounded - whole * kPowersOfTen[kDecimals]);
  std::memcpy(out, kIntegerTexts<kIntegerPlaces>.texts[negative][whole].data(), 4);
  char* const point = out + kIntegerPlaces + 1;
  if constexpr (kDecimals == 5) {
    const uint32_t pair = decimals / 1000;
    std::memcpy(point, kDigitPairs.texts[pair].data(), 2);
    std::memcpy(point + 2, kDigitTriples.texts[decimals - pair * 1000].data(), 4);
  } else {
    std::memcpy(point, kDigitTriples.texts[decimals].data(), 4);
  }
  return point + kDecimals;
}

// The layout of the value's system field, or null for another field or a
// value that does not fit its layout.
inline char* WriteSystemField(float value, SystemField field, char* out) {
  switch (field) {
    case SystemField::Coordinate: return WritePlainField<3, 5>(value, out);
    case SystemField::Radius: return WritePlainField<2, 3>(value, out);
    case SystemField::Other: break;
  }
  return nullptr;
}

}  // namespace varlok
