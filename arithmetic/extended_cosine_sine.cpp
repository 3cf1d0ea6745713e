#include "arithmetic/extended_cosine_sine.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "arithmetic/wide_integer.h"

namespace varlok {
namespace {

// Fixed-point numbers of W words, lowest first: the top word is the integer
// part, the other W - 1 words the fraction. The cosine and sine are computed
// at one precision; a result whose error bound reaches across a rounding
// boundary of the extended grid is computed again at a higher one.
template <int W>
using Fixed = std::array<uint64_t, W>;

// The fraction of pi, 576 bits, most significant word first.
constexpr std::array<uint64_t, 9> kPiFraction = {
    0x243F6A8885A308D3, 0x13198A2E03707344, 0xA4093822299F31D0, 0x082EFA98EC4E6C89, 0x452821E638D01377,
    0xBE5466CF34E90C6C, 0xC0AC29B7C97C50DD, 0x3F84D5B5B5470917, 0x9216D5D98979FB1B};

// pi / 2 truncated to W - 1 fraction words: pi is 11.f in binary, so pi / 2 is 1.1f.
template <int W>
constexpr Fixed<W> HalfPi() {
  static_assert(W - 1 <= static_cast<int>(kPiFraction.size()));
  Fixed<W> half{};
  half[W - 1] = 1;
  uint64_t carried = 1;  // the low bit of 3, the whole part of pi
  for (int i = 0; i < W - 1; ++i) {
    half[W - 2 - i] = carried << 63 | kPiFraction[i] >> 1;
    carried = kPiFraction[i] & 1;
  }
  return half;
}

template <int W>
constexpr Fixed<W> Subtract(const Fixed<W>& a, const Fixed<W>& b) {
  Fixed<W> difference{};
  uint64_t borrow = 0;
  for (int i = 0; i < W; ++i) {
    const uint64_t step = a[i] - b[i];
    difference[i] = step - borrow;
    borrow = (a[i] < b[i] || step < borrow) ? 1 : 0;
  }
  return difference;
}

template <int W>
constexpr Fixed<W> Add(const Fixed<W>& a, const Fixed<W>& b) {
  Fixed<W> sum{};
  uint64_t carry = 0;
  for (int i = 0; i < W; ++i) {
    const uint64_t step = a[i] + b[i];
    sum[i] = step + carry;
    carry = (step < a[i] || sum[i] < step) ? 1 : 0;
  }
  return sum;
}

template <int W>
constexpr bool Less(const Fixed<W>& a, const Fixed<W>& b) {
  for (int i = W - 1; i >= 0; --i) {
    if (a[i] != b[i]) return a[i] < b[i];
  }
  return false;
}

// The product of two numbers below 2^64, truncated to the fraction's last place.
template <int W>
Fixed<W> Multiply(const Fixed<W>& a, const Fixed<W>& b) {
  // The series' numbers are below 1: their integer words, zero, are skipped.
  int used = W;
  while (used > 0 && b[used - 1] == 0) --used;
  std::array<uint64_t, 2 * W> full{};
  for (int i = 0; i < W; ++i) {
    if (a[i] == 0) continue;
    uint64_t carry = 0;
    for (int j = 0; j < used; ++j) {
      Wide step = MultiplyWide(a[i], b[j]);
      step = varlok::Add(step, Wide{0, full[i + j]});
      step = varlok::Add(step, Wide{0, carry});
      full[i + j] = step.low;
      carry = step.high;
    }
    full[i + used] = carry;
  }
  Fixed<W> product{};
  for (int i = 0; i < W; ++i) product[i] = full[i + W - 1];
  return product;
}

// value / divisor for a divisor below 2^32, truncated, by halves of words.
template <int W>
constexpr Fixed<W> DivideSmall(const Fixed<W>& value, uint64_t divisor) {
  Fixed<W> quotient{};
  uint64_t remainder = 0;
  for (int i = W - 1; i >= 0; --i) {
    uint64_t part = remainder << 32 | value[i] >> 32;
    const uint64_t high = part / divisor;
    remainder = part % divisor;
    part = remainder << 32 | (value[i] & 0xFFFFFFFFu);
    quotient[i] = high << 32 | part / divisor;
    remainder = part % divisor;
  }
  return quotient;
}

// 1/k! for k = 0 .. kCount - 1, each within two units of the last place.
template <int W, int kCount>
constexpr std::array<Fixed<W>, kCount> InverseFactorials() {
  std::array<Fixed<W>, kCount> inverse{};
  inverse[0][W - 1] = 1;
  for (int k = 1; k < kCount; ++k) inverse[k] = DivideSmall<W>(inverse[k - 1], static_cast<uint64_t>(k));
  return inverse;
}

// The series' terms: at a reduced argument of magnitude at most 0.8, the
// first term left out is below 2^-4 units of the fraction's last place.
template <int W>
constexpr int kTerms = W == 3 ? 18 : W == 5 ? 29 : 44;

template <int W>
constexpr auto kInverseFactorials = InverseFactorials<W, 2 * kTerms<W>>();

// The extended value nearest a nonnegative fixed-point number.
template <int W>
Extended RoundFixed(bool negative, const Fixed<W>& value) {
  int top = W - 1;
  while (top >= 0 && value[top] == 0) --top;
  if (top < 0) return negative ? -Extended() : Extended();
  auto word = [&](int i) { return i >= 0 ? value[i] : uint64_t{0}; };
  const int lead = std::countl_zero(value[top]);
  auto shifted = [&](int i) { return lead == 0 ? word(i) : word(i) << lead | word(i - 1) >> (64 - lead); };
  bool sticky = (lead == 0 ? word(top - 2) : word(top - 2) << lead) != 0;
  for (int i = top - 3; i >= 0; --i) sticky = sticky || value[i] != 0;
  const Wide leading{shifted(top), shifted(top - 1) | (sticky ? 1u : 0u)};
  return Extended::Round(negative, leading, 64 * (top - 1) - 64 * (W - 1) - lead);
}

bool SameValue(const Extended& a, const Extended& b) {
  return a.isNegative() == b.isNegative() && a.exponent() == b.exponent() && a.significand() == b.significand();
}

// The rounded value of a computed magnitude within bound units of the
// true one, or nothing when the bound spans a rounding boundary.
template <int W>
std::optional<Extended> RoundWithin(bool negative, const Fixed<W>& value, uint64_t bound, bool final) {
  Fixed<W> margin{};
  margin[0] = bound;
  const Extended nearest = RoundFixed<W>(negative, value);
  if (final) return nearest;
  if (Less<W>(value, margin)) return std::nullopt;
  if (!SameValue(RoundFixed<W>(negative, Subtract<W>(value, margin)), nearest) ||
      !SameValue(RoundFixed<W>(negative, Add<W>(value, margin)), nearest)) {
    return std::nullopt;
  }
  return nearest;
}

// The cosine and sine at W - 1 fraction words, for 2^-32 <= |x| < 2^20.
template <int W>
std::optional<CosineSine> Attempt(const Extended& x, bool final) {
  // |x| - k pi/2 with one more word than the series, x being exact there.
  constexpr int R = W + 1;
  Fixed<R> magnitude{};
  const int shift = x.exponent() - 63 + 64 * (R - 1);
  const int place = shift % 64;
  magnitude[shift / 64] = x.significand() << place;
  if (place != 0) magnitude[shift / 64 + 1] = x.significand() >> (64 - place);
  // k, the nearest whole number of quarter turns, from |x| x 2^40 and 2/pi to 64 bits;
  // off by one only within 2^-39 of a half, where the reduced angle is near pi/4 either way.
  const uint64_t scaled = magnitude[R - 1] << 40 | magnitude[R - 2] >> 24;
  const Wide quarters = varlok::Add(MultiplyWide(scaled, 0xA2F9836E4E441529), Wide{uint64_t{1} << 39, 0});
  const uint64_t k = quarters.high >> 40;
  constexpr Fixed<R> kHalfPi = HalfPi<R>();
  Fixed<R> multiple{};
  uint64_t carry = 0;
  for (int i = 0; i < R; ++i) {
    const Wide step = varlok::Add(MultiplyWide(kHalfPi[i], k), Wide{0, carry});
    multiple[i] = step.low;
    carry = step.high;
  }
  const bool reducedNegative = Less<R>(magnitude, multiple);
  const Fixed<R> reduced =
      reducedNegative ? Subtract<R>(multiple, magnitude) : Subtract<R>(magnitude, multiple);
  Fixed<W> u{};
  for (int i = 0; i < W; ++i) u[i] = reduced[i + 1];

  // sin u = u (1 - z/3! + z^2/5! - ...), cos u = 1 - z/2! + z^2/4! - ...,
  // z = u^2, by Horner's rule; every partial sum is positive for u <= 0.8.
  const auto& inverse = kInverseFactorials<W>;
  const Fixed<W> z = Multiply<W>(u, u);
  Fixed<W> sineSeries = inverse[2 * kTerms<W> - 1];
  Fixed<W> cosineSeries = inverse[2 * kTerms<W> - 2];
  for (int i = kTerms<W> - 2; i >= 0; --i) {
    sineSeries = Subtract<W>(inverse[2 * i + 1], Multiply<W>(z, sineSeries));
    cosineSeries = Subtract<W>(inverse[2 * i], Multiply<W>(z, cosineSeries));
  }
  const Fixed<W> sineU = Multiply<W>(u, sineSeries);
  // A generous bound on the error of each, in units of the last place.
  constexpr uint64_t kBound = 16 * kTerms<W> + 64;

  // Quarter turn k & 3 of |x|: sin is sin r, cos r, -sin r, -cos r; cos is
  // cos r, -sin r, -cos r, sin r; and sin is odd.
  const int quadrant = static_cast<int>(k & 3);
  const bool sineFromSine = (quadrant & 1) == 0;
  const bool sineNegative = x.isNegative() != ((quadrant >= 2) != (sineFromSine && reducedNegative));
  const bool cosineNegative = (quadrant == 1 || quadrant == 2) != (!sineFromSine && reducedNegative);
  const auto sine = RoundWithin<W>(sineNegative, sineFromSine ? sineU : cosineSeries, kBound, final);
  const auto cosine = RoundWithin<W>(cosineNegative, sineFromSine ? cosineSeries : sineU, kBound, final);
  if (!sine || !cosine) return std::nullopt;
  return CosineSine{*cosine, *sine};
}

}  // namespace

CosineSine CosineAndSine(const Extended& x) {
  if (!x.isFinite()) return {Extended::NotANumber(), Extended::NotANumber()};
  if (x.isZero()) return {Extended(1), x};
  const int exponent = x.exponent() - std::countl_zero(x.significand());  // of the leading bit
  if (exponent >= 20) return {Extended::NotANumber(), Extended::NotANumber()};
  // Below 2^-32, sin x lies within x^3/6 of x and cos x within x^2/2 of 1,
  // less than half a unit in the last place of either: both round there.
  if (exponent < -32) return {Extended(1), x};
  if (auto result = Attempt<3>(x, false)) return *result;
  if (auto result = Attempt<5>(x, false)) return *result;
  return *Attempt<8>(x, true);
}

}  // namespace varlok
