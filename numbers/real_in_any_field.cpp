#include "numbers/real_in_any_field.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "base/little_endian.h"
#include "numbers/decimal_layout.h"
#include "numbers/eight_digits.h"
#include "numbers/exact_decimal.h"
#include "numbers/integer_rounding.h"

namespace varlok {
namespace {

constexpr uint64_t kEachByte = 0x01010101'01010101ULL;
constexpr int kShortFieldDigits = 8;

bool TakesShortPlainText(const PictureField& field, int decimals) {
  return !field.thousands && !field.currency && field.trailingSign == TrailingSign::None &&
         field.integerPlaces + decimals <= kShortFieldDigits;
}

// The plain text of a value in a field of at most eight digit places, without
// thousands, currency or trailing sign, laid out from the rounded magnitude
// with no branch on its digits or sign. Gives 0 when the value does not fit, or
// leaves no place for a digit; the caller then takes the general layout.
// Writes scratch bytes into out past the text (out has room for kMaxFieldText).
//
// Worked example: -3.14159 in "###.##" (3 places, kDecimals 2): rounded 314, negative,
// sign 1, kWholeDigits 6. Bytes of a word are shown lowest first; 0 is a zero byte.
//   digits   = EightDigits(314)                      0   0   0   0   0   3   1   4
//   first    = 5: the first nonzero whole digit, or the units place (byte 5) when there is none
//   start    = 5 - (6 - 3) = 2: where "3" stands among the field's three places
//   integer  = digit characters >> 8 * (6 - 3)      '0' '0' '3' '1' '4'  0   0   0
//              the bytes below start: the fill      ' ' ' ' '3' '1' '4'  0   0   0
//              the byte before start: the sign      ' ' '-' '3' '1' '4'  0   0   0
//   out      = integer, then "." at place 3         ' ' '-' '3' '.' '4'  0   0   0
//              then the decimals' word at place 4   ' ' '-' '3' '.' '1' '4'  0   0  ...
//   gives 6: " -3.14"
// Exact for every rounded below 10^(places - sign + kDecimals), at most 10^8, the
// range of EightDigits; such a value has at least kWholeDigits - places + sign zeros
// before its first digit shown, so sign <= start < places and every shift stays
// within the word. The two words reach 16 bytes into out at most.
template <int kDecimals>
std::size_t WriteShortPlainText(uint64_t rounded, bool negative, const PictureField& field, char* out) {
  if constexpr (kDecimals >= kShortFieldDigits) {
    return 0;
  } else {
    const int places = field.integerPlaces;
    const int sign = static_cast<int>(negative) | static_cast<int>(field.leadingSign);
    if (places <= sign || rounded >= kPowersOfTen[places - sign + kDecimals]) return 0;

    // The word holds every digit of the value, leading zeros included: the
    // first kWholeDigits bytes are those before the point.
    constexpr int kWholeDigits = kShortFieldDigits - kDecimals;
    const uint64_t digits = EightDigits(static_cast<uint32_t>(rounded));
    // The first digit shown: the first nonzero one before the point, else the units digit "0".
    const int first = std::countr_zero(digits | (1ULL << (8 * (kWholeDigits - 1)))) / 8;
    const int start = first - (kWholeDigits - places);  // its place in the field; fill and sign go before it

    uint64_t integer = (digits + '0' * kEachByte) >> (8 * (kWholeDigits - places));
    const uint64_t fillMask = (1ULL << (8 * start)) - 1;
    integer =
        (integer & ~fillMask) | (static_cast<uint64_t>(field.starFill ? '*' : ' ') * kEachByte & fillMask);
    const int signShift = 8 * (start - sign);
    const uint64_t signMask = (0xFFULL << signShift) * static_cast<uint64_t>(sign);
    const uint64_t signChar = '+' + 2 * static_cast<uint64_t>(negative);  // '+' or '-'
    integer = (integer & ~signMask) | ((signChar << signShift) & signMask);

    // Each word goes straight into out, overwriting the spare end of the one
    // before: staging them for one copy would stall on reading back the stores.
    StoreLittleEndian(out, integer);
    out[places] = '.';
    if constexpr (kDecimals > 0) {
      const uint64_t decimals = (digits + '0' * kEachByte) >> (8 * kWholeDigits);
      StoreLittleEndian(out + places + 1, decimals);
    }
    return static_cast<std::size_t>(places + (field.hasPoint ? 1 + kDecimals : 0));
  }
}

// FormatRealInAnyField for fields of kDecimals places after the point and no carets.
template <int kDecimals>
std::size_t FormatRealRoundedAt(float value, const PictureField& field, char* out) {
  const uint32_t bits = std::bit_cast<uint32_t>(value);
  uint64_t rounded;
  if (!RoundWithIntegers<kDecimals>(bits, rounded)) return FormatRealExact(value, field, out);
  const bool negative = IsNegative(bits);
  if (TakesShortPlainText(field, kDecimals)) {
    const std::size_t length = WriteShortPlainText<kDecimals>(rounded, negative, field, out);
    if (length != 0) return length;
  }
  const DecimalForm form = DecimalFormOf(rounded, kDecimals, negative);
  return static_cast<std::size_t>(WriteRoundedDecimalField(form, field, out) - out);
}

using RealFormatter = std::size_t (*)(float, const PictureField&, char*);

template <std::size_t... kDecimals>
constexpr std::array<RealFormatter, sizeof...(kDecimals)> MakeFormattersByDecimals(
    std::index_sequence<kDecimals...>) {
  return {&FormatRealRoundedAt<static_cast<int>(kDecimals)>...};
}

// One formatter per count of decimals, so that each divides by a constant power of ten.
constexpr auto kFormattersByDecimals =
    MakeFormattersByDecimals(std::make_index_sequence<kMaxIntegerRoundingDecimals + 1>());

// Never reached by the system, whose arithmetic stops at an overflow first.
char* WriteNonFinite(float value, char* out) {
  const char* text = std::isnan(value) ? "%NAN" : (value < 0 ? "%-INF" : "%INF");
  while (*text != '\0') *out++ = *text++;
  return out;
}

}  // namespace

std::size_t FormatRealInAnyField(float value, const PictureField& field, char* out) {
  if (field.exponentDigits == 0 && field.decimals <= kMaxIntegerRoundingDecimals) {
    return kFormattersByDecimals[field.decimals](value, field, out);
  }
  return FormatRealExact(value, field, out);
}

std::size_t FormatRealExact(float value, const PictureField& field, char* out) {
  if (!std::isfinite(value)) return static_cast<std::size_t>(WriteNonFinite(value, out) - out);
  return static_cast<std::size_t>(WriteDecimalField(ExactDecimal(value), field, out) - out);
}

}  // namespace varlok
