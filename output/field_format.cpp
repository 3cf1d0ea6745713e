// The digits of a real for its field: most values of the system are rounded
// with 64-bit integers straight from their binary value and, when they fit a
// short plain field, laid out in a few word operations; every other value goes
// through its exact decimal expansion and the general layout.
#include "output/field_format.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "output/decimal_layout.h"
#include "output/exact_decimal.h"

namespace varlok {
namespace {

constexpr uint64_t kPowersOfTen[] = {
    1ULL,
    10ULL,
    100ULL,
    1'000ULL,
    10'000ULL,
    100'000ULL,
    1'000'000ULL,
    10'000'000ULL,
    100'000'000ULL,
    1'000'000'000ULL,
    10'000'000'000ULL,
    100'000'000'000ULL,
    1'000'000'000'000ULL,
};

// Integer rounding multiplies the 24-bit significand by 10^decimals in 64 bits.
constexpr int kMaxIntegerRoundingDecimals = 12;  // 2^24 * 10^12 < 2^64
// Below 10^15 the rounding place lies within the 16 digits the decimal form
// keeps, so rounding the exact binary value gives what the decimal form gives.
constexpr uint64_t kIntegerRoundingLimit = 1'000'000'000'000'000ULL;

// |value| * 10^kDecimals rounded half away from zero, found with 64-bit integers
// from value = significand * 2^exponent. Declines (false) when the result would
// not stay below 10^15, or for infinities and NaNs.
template <int kDecimals>
bool RoundWithIntegers(uint32_t bits, uint64_t& rounded) {
  static_assert(kDecimals <= kMaxIntegerRoundingDecimals);
  const uint32_t biasedExponent = (bits >> 23) & 0xFF;
  if (biasedExponent == 0xFF) return false;
  const uint32_t fraction = bits & 0x7FFFFF;
  const uint64_t significand = biasedExponent != 0 ? fraction | 0x800000 : fraction;
  const int exponent = (biasedExponent != 0 ? static_cast<int>(biasedExponent) : 1) - 150;

  const uint64_t scaled = significand * kPowersOfTen[kDecimals];
  if (exponent >= 0) {
    if (exponent >= 50 || scaled > (kIntegerRoundingLimit - 1) >> exponent) return false;
    rounded = scaled << exponent;
    return true;
  }
  const int shift = -exponent;
  if (shift >= 64) {
    rounded = shift == 64 ? scaled >> 63 : 0;  // less than one: 0, or 1 from a half or more
    return true;
  }
  const uint64_t whole = scaled >> shift;
  if (whole >= kIntegerRoundingLimit) return false;
  rounded = whole + ((scaled >> (shift - 1)) & 1);  // + 1 when the dropped part is a half or more
  return true;
}

// Whether the value is below zero; a negative zero is not.
bool IsNegative(uint32_t bits) { return ((bits >> 31) != 0) & ((bits & 0x7FFFFFFF) != 0); }

// The eight decimal digits of n (below 10^8), leading zeros included, as the
// bytes of a word in text order: digit values 0 to 9, all found at once.
uint64_t EightDigits(uint32_t n) {
  const uint64_t fours = (n / 10'000) | (uint64_t{n % 10'000} << 32);  // abcd, efgh
  const uint64_t hundreds = ((fours * 10'486) >> 20) & 0x0000007F'0000007FULL;  // ab, ef
  const uint64_t pairs = hundreds | ((fours - 100 * hundreds) << 16);           // ab, cd, ef, gh
  const uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F'000F000FULL;       // a, c, e, g
  return tens | ((pairs - 10 * tens) << 8);
}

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
    integer = (integer & ~fillMask) | (static_cast<uint64_t>(field.starFill ? '*' : ' ') * kEachByte & fillMask);
    const int signShift = 8 * (start - sign);
    const uint64_t signMask = (0xFFULL << signShift) * static_cast<uint64_t>(sign);
    const uint64_t signChar = '+' + 2 * static_cast<uint64_t>(negative);  // '+' or '-'
    integer = (integer & ~signMask) | ((signChar << signShift) & signMask);

    // Each word goes straight into out, overwriting the spare end of the one
    // before: staging them for one copy would stall on reading back the stores.
    std::memcpy(out, &integer, 8);
    out[places] = '.';
    if constexpr (kDecimals > 0) {
      const uint64_t decimals = (digits + '0' * kEachByte) >> (8 * kWholeDigits);
      std::memcpy(out + places + 1, &decimals, 8);
    }
    return static_cast<std::size_t>(places + (field.hasPoint ? 1 + kDecimals : 0));
  }
}

// FormatReal for fields of kDecimals places after the point and no carets.
template <int kDecimals>
std::size_t FormatRealAtPlaces(float value, const PictureField& field, char* out) {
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
constexpr std::array<RealFormatter, sizeof...(kDecimals)> MakeFormatters(std::index_sequence<kDecimals...>) {
  return {&FormatRealAtPlaces<static_cast<int>(kDecimals)>...};
}

// One formatter per count of decimals, so that each divides by a constant power of ten.
constexpr auto kFormattersByDecimals =
    MakeFormatters(std::make_index_sequence<kMaxIntegerRoundingDecimals + 1>());

// Never reached by the system, whose arithmetic stops at an overflow first.
char* WriteNonFinite(float value, char* out) {
  const char* text = std::isnan(value) ? "%NAN" : (value < 0 ? "%-INF" : "%INF");
  while (*text != '\0') *out++ = *text++;
  return out;
}

}  // namespace

std::size_t FormatReal(float value, const PictureField& field, char* out) {
  if (field.exponentDigits == 0 && field.decimals <= kMaxIntegerRoundingDecimals) {
    return kFormattersByDecimals[field.decimals](value, field, out);
  }
  return FormatRealExact(value, field, out);
}

std::size_t FormatRealExact(float value, const PictureField& field, char* out) {
  if (!std::isfinite(value)) return static_cast<std::size_t>(WriteNonFinite(value, out) - out);
  return static_cast<std::size_t>(WriteDecimalField(ExactDecimal(value), field, out) - out);
}

std::size_t FormatInteger(int32_t value, const PictureField& field, char* out) {
  const bool negative = value < 0;
  const uint32_t magnitude = negative ? 0U - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  return static_cast<std::size_t>(WriteDecimalField(DecimalFormOf(magnitude, 0, negative), field, out) - out);
}

}  // namespace varlok
