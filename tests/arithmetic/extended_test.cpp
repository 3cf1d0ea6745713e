// The extended arithmetic: hand-worked roundings at the edges (ties, the
// subnormals, overflow, the stores to single and double), then random
// operands by the million against MPFR with the x87 format's range (on every machine),
// and by the million against the x87 itself where long double is that format.

#include "arithmetic/extended.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "console/exact_binary.h"
#include "support/extended_reference.h"

namespace varlok {
namespace {

using test::ExtendedFields;
using test::FieldsOf;

// The top bit of a 64-bit significand. Normal values in these tables have it set, so a power of
// two is kTop with a shifted exponent: kTop x 2^-63 is 1, and kTop x 2^-127 is 2^-64.
constexpr uint64_t kTop = uint64_t{1} << 63;
constexpr uint64_t kAllOnes = ~uint64_t{0};

// significand x 2^binaryExponent, for a significand with its top bit set.
Extended Value(uint64_t significand, int binaryExponent) { return Extended::FromParts(significand, binaryExponent); }

// The exponent handed to Value belongs to the lowest bit of the significand, 63 below that of the
// top bit. Hence the "- 63" beside the format's own limits 16383 and -16382 here and in the tables
// below.
const Extended kOne = Value(kTop, -63);
const Extended kLargest = Value(kAllOnes, 16383 - 63);
const Extended kSmallestNormal = Value(kTop, -16382 - 63);

enum class Operation { Add, Subtract, Multiply, Divide };

// One dispatch for the hand-worked table, the MPFR comparison and the x87 comparison, so all three
// exercise the same operators. The return after the switch serves a value outside the four
// enumerators.
Extended Apply(Operation operation, const Extended& a, const Extended& b) {
  switch (operation) {
    case Operation::Add: return a + b;
    case Operation::Subtract: return a - b;
    case Operation::Multiply: return a * b;
    case Operation::Divide: return a / b;
  }
  return {};
}

// Expected fields are sign, significand and the exponent of the top bit. Zeros and subnormals
// carry the exponent -16382 with the top bit clear, and infinity is kTop with 16384. So 1 / 3
// reads as 0xAAAAAAAAAAAAAAAB x 2^(-2 - 63).
TEST(ExtendedArithmetic, RoundsEachOperationToNearestWithTiesToEven) {
  struct Case {
    const char* name;
    Operation operation;
    Extended a, b;
    ExtendedFields expected;
  };
  // The ties follow from the spacing of neighbours. From 1 upwards it is 2^-63, so adding 2^-64
  // lands halfway, and the even significand kTop wins. Below 1 the spacing halves to 2^-64, so
  // there the tie comes at 2^-65. The rows "past the tie" add a bit far below the kept ones, which
  // has to survive alignment to break the tie.
  const Case cases[] = {
      {"1 + 2^-64, a tie, stays at the even 1", Operation::Add, kOne, Value(kTop, -127), {false, kTop, 0}},
      {"(1 + 2^-63) + 2^-64, a tie, goes up to the even", Operation::Add, Value(kTop + 1, -63),
       Value(kTop, -127), {false, kTop + 2, 0}},
      {"1 + (2^-64 + 2^-127), past the tie, goes up", Operation::Add, kOne, Value(kTop + 1, -127),
       {false, kTop + 1, 0}},
      {"1 + 2^-200 sticks to 1", Operation::Add, kOne, Value(kTop, -263), {false, kTop, 0}},
      {"1 - 2^-65, a tie below 1, goes to the even 1", Operation::Subtract, kOne, Value(kTop, -128),
       {false, kTop, 0}},
      {"1 - (2^-65 + 2^-129) goes down to 1 - 2^-64", Operation::Subtract, kOne, Value(kTop + 1, -128),
       {false, kAllOnes, -1}},
      {"x - x is +0", Operation::Subtract, Value(0xDEADBEEF00000001, 7), Value(0xDEADBEEF00000001, 7),
       {false, 0, -16382}},
      {"-0 + -0 is -0", Operation::Add, -Extended(), -Extended(), {true, 0, -16382}},
      {"-0 + +0 is +0", Operation::Add, -Extended(), Extended(), {false, 0, -16382}},
      {"the largest times 2 overflows", Operation::Multiply, kLargest, Extended(2), {false, kTop, 16384}},
      {"the largest plus half its last place, a tie, overflows to the even", Operation::Add, kLargest,
       Value(kTop, 16383 - 127), {false, kTop, 16384}},
      {"the largest plus less than half its last place stays", Operation::Add, kLargest,
       Value(kAllOnes, 16383 - 129), {false, kAllOnes, 16383}},
      {"-the largest times 2 is -infinity", Operation::Multiply, -kLargest, Extended(2), {true, kTop, 16384}},
      {"the smallest normal / 2 is a subnormal", Operation::Divide, kSmallestNormal, Extended(2),
       {false, kTop >> 1, -16382}},
      {"the smallest normal x 2^-63 is the smallest subnormal", Operation::Multiply, kSmallestNormal,
       Value(kTop, -126), {false, 1, -16382}},
      {"half the smallest subnormal, a tie, is 0", Operation::Multiply, kSmallestNormal, Value(kTop, -127),
       {false, 0, -16382}},
      {"a little over half the smallest subnormal is that subnormal", Operation::Multiply, kSmallestNormal,
       Value(kTop + 1, -127), {false, 1, -16382}},
      {"1.5 smallest subnormals, a tie, are 2", Operation::Multiply, kSmallestNormal,
       Value(kTop | kTop >> 1, -126), {false, 2, -16382}},
      {"a subnormal sum carries into the smallest normal", Operation::Add, Value(kTop, -16382 - 64),
       Value(kTop, -16382 - 64), {false, kTop, -16382}},
      {"1 / 3", Operation::Divide, kOne, Extended(3), {false, 0xAAAAAAAAAAAAAAAB, -2}},
      {"-2 / 3", Operation::Divide, Extended(-2), Extended(3), {true, 0xAAAAAAAAAAAAAAAB, -1}},
      {"360 / 7", Operation::Divide, Extended(360), Extended(7), {false, 0xCDB6DB6DB6DB6DB7, 5}},
      {"1 / 0 is infinite", Operation::Divide, kOne, Extended(), {false, kTop, 16384}},
      {"(2^32 + 1)^2 is exact", Operation::Multiply, Extended(int64_t{0x100000001}),
       Extended(int64_t{0x100000001}), {false, 0x8000000100000000, 64}},
      {"(2^64 - 1)^2 rounds its 128 bits", Operation::Multiply, Value(kAllOnes, 0), Value(kAllOnes, 0),
       {false, kAllOnes - 1, 127}},
  };
  // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it; the name tells
  // them apart.
  for (const Case& c : cases) {
    EXPECT_EQ(FieldsOf(Apply(c.operation, c.a, c.b)), c.expected) << c.name;
  }
  // A nonzero value over zero is infinite, while 0 / 0 and the sum of opposite infinities have no
  // value and give NaN.
  EXPECT_TRUE((kOne / Extended()).isInfinite());
  EXPECT_TRUE((Extended() / Extended()).isNaN());
  EXPECT_TRUE((Extended::Infinity(false) + Extended::Infinity(true)).isNaN());
}

// Conversions lose nothing, because 64 significand bits hold any of these types. The smallest
// int64_t is the awkward integer: its magnitude 2^63 does not fit the signed type. The smallest
// subnormals of single and double become normal here, with the top bit set, since the extended
// exponent reaches much lower. For -5, binary 101 moves to the top as 0xA000000000000000 with
// exponent 2.
TEST(ExtendedArithmetic, ConvertsIntegersSinglesAndDoublesExactly) {
  EXPECT_EQ(FieldsOf(Extended(std::numeric_limits<int64_t>::min())), (ExtendedFields{true, kTop, 63}));
  EXPECT_EQ(FieldsOf(Extended(std::numeric_limits<uint64_t>::max())), (ExtendedFields{false, kAllOnes, 63}));
  EXPECT_EQ(FieldsOf(Extended(-5)), (ExtendedFields{true, 0xA000000000000000, 2}));
  EXPECT_EQ(FieldsOf(Extended(std::bit_cast<float>(0x00000001u))), (ExtendedFields{false, kTop, -149}));
  EXPECT_EQ(FieldsOf(Extended(std::bit_cast<float>(0x40490FDAu))), (ExtendedFields{false, 0xC90FDA0000000000, 1}));
  EXPECT_EQ(FieldsOf(Extended(std::bit_cast<double>(uint64_t{1}))), (ExtendedFields{false, kTop, -1074}));
  EXPECT_EQ(FieldsOf(Extended(-0.0)), (ExtendedFields{true, 0, -16382}));
  EXPECT_EQ(FieldsOf(Extended(DBL_MAX)), (ExtendedFields{false, 0xFFFFFFFFFFFFF800, 1023}));
}

// A store has to round once, straight from 64 bits to the target. Take 1 + 2^-24 + 2^-63: going
// through a double would drop the 2^-63, leave a tie and give 1, where the right single is
// 0x3F800001.
TEST(ExtendedArithmetic, StoresRoundToTheSingleOrDoubleWithItsRangeAndSubnormals) {
  struct Case {
    const char* name;
    Extended value;
    uint32_t single;
  };
  // A single keeps 24 bits, so the low 40 bits of a normal value decide the rounding, and kTop >>
  // 24 stands for half a last place. Below 2^-126 the last place stays fixed at 2^-149, which
  // makes 2^-150 the tie between zero and the smallest subnormal.
  const Case singles[] = {
      {"1 + 2^-24, a tie, is 1", Value(kTop + (kTop >> 24), -63), 0x3F800000},
      {"1 + 3 x 2^-24, a tie, goes up to the even", Value(kTop + 3 * (kTop >> 24), -63), 0x3F800002},
      {"1 + 2^-24 + 2^-63 goes up", Value(kTop + (kTop >> 24) + 1, -63), 0x3F800001},
      {"2^128 - 2^104, the largest single", Value(0xFFFFFF0000000000, 128 - 64), 0x7F7FFFFF},
      {"just below the midpoint to 2^128 is the largest single", Value(0xFFFFFF7FFFFFFFFF, 128 - 64), 0x7F7FFFFF},
      {"the midpoint 2^128 - 2^103 is infinite", Value(0xFFFFFF8000000000, 128 - 64), 0x7F800000},
      {"-2^200 is -infinity", -Value(kTop, 200 - 63), 0xFF800000},
      {"2^-150, a tie, is 0", Value(kTop, -150 - 63), 0x00000000},
      {"2^-150 + 2^-213 is the smallest subnormal", Value(kTop + 1, -150 - 63), 0x00000001},
      {"1.5 x 2^-149, a tie, is 2 x 2^-149", Value(kTop | kTop >> 1, -149 - 63), 0x00000002},
      {"just below 2^-126 rounds up to the smallest normal", Value(kAllOnes, -127 - 63), 0x00800000},
      {"-2^-1000 is -0", -Value(kTop, -1000 - 63), 0x80000000},
  };
  // Comparing bits rather than values tells -0 from +0, which == would call equal.
  for (const Case& c : singles) {
    EXPECT_EQ(std::bit_cast<uint32_t>(c.value.ToSingle()), c.single) << c.name;
  }
  struct DoubleCase {
    const char* name;
    Extended value;
    uint64_t bits;
  };
  // A double keeps 53 bits, so the low 11 decide. In 0xFFFFFFFFFFFFFC00 they are 0x400, exactly
  // half; the kept part is odd, so the tie rounds up and overflows. In 0xFFFFFFFFFFFFFBFF they are
  // 0x3FF, below half, and the largest double remains.
  const DoubleCase doubles[] = {
      {"the midpoint 2^1024 - 2^970 is infinite", Value(0xFFFFFFFFFFFFFC00, 1024 - 64), 0x7FF0000000000000},
      {"just below it is the largest double", Value(0xFFFFFFFFFFFFFBFF, 1024 - 64), 0x7FEFFFFFFFFFFFFF},
      {"2^-1075, a tie, is 0", Value(kTop, -1075 - 63), 0},
      {"3 x 2^-1075, a tie, is 2 x 2^-1074", Value(kTop | kTop >> 1, -1074 - 63), 2},
      {"1 + 2^-53 + 2^-63 goes up", Value(kTop + (kTop >> 53) + 1, -63), 0x3FF0000000000001},
  };
  for (const DoubleCase& c : doubles) {
    EXPECT_EQ(std::bit_cast<uint64_t>(c.value.ToDouble()), c.bits) << c.name;
  }
  EXPECT_TRUE(std::isnan(Extended::NotANumber().ToSingle()));
}

// The product by halves, which machines without a 128-bit integer use: hand
// values, then random words against the exact product of their 32-bit halves'
// sums worked out in MPFR.
TEST(ExtendedArithmetic, MultipliesWordsByHalvesExactly) {
  struct Case {
    uint64_t a, b;
    Wide product;
  };
  // Products are given as high word, then low word. The first is (2^64 - 1)^2 = 2^128 - 2^65 + 1,
  // that is a high word of 2^64 - 2 and a low word of 1, which needs the carries between the
  // partial products.
  const Case cases[] = {
      {kAllOnes, kAllOnes, {kAllOnes - 1, 1}},
      {uint64_t{1} << 32, uint64_t{1} << 32, {1, 0}},
      {0xFFFFFFFF, 0xFFFFFFFF, {0, 0xFFFFFFFE00000001}},
      {kTop, 2, {1, 0}},
      {0, kAllOnes, {0, 0}},
  };
  for (const Case& c : cases) {
    const Wide product = MultiplyByHalves(c.a, c.b);
    EXPECT_EQ(product.high, c.product.high) << c.a << " x " << c.b;
    EXPECT_EQ(product.low, c.product.low) << c.a << " x " << c.b;
  }
  std::mt19937_64 random(3);
  test::Real<128> a, b, exact, high;
  for (int i = 0; i < 20'000; ++i) {
    // The random shift varies the width of the words, so that small factors and empty upper halves
    // turn up as well as full 64-bit ones.
    const uint64_t x = random() >> (random() % 64), y = random() >> (random() % 64);
    mpfr_set_uj(a.get(), x, MPFR_RNDN);
    mpfr_set_uj(b.get(), y, MPFR_RNDN);
    mpfr_mul(exact.get(), a.get(), b.get(), MPFR_RNDN);  // exact in 128 bits
    // Dividing by 2^64 changes just the exponent, so it is exact, and the floor then drops the low
    // word and leaves the high one.
    mpfr_div_2ui(high.get(), exact.get(), 64, MPFR_RNDN);
    mpfr_floor(high.get(), high.get());
    const Wide product = MultiplyByHalves(x, y);
    ASSERT_EQ(product.high, static_cast<uint64_t>(mpfr_get_uj(high.get(), MPFR_RNDN))) << x << " x " << y;
    ASSERT_EQ(product.low, x * y) << x << " x " << y;  // the low word is the product modulo 2^64
  }
}

// Every kind of single and double: normal, subnormal, zero, infinite; exact.
TEST(ExtendedArithmetic, TakesRandomSinglesAndDoublesExactly) {
  std::mt19937_64 random(7);
  test::Real<64> exact;
  for (int i = 0; i < 200'000; ++i) {
    const uint64_t bits = random();
    // Every fourth one with the smallest exponent field: a subnormal or zero.
    const uint32_t singleBits = static_cast<uint32_t>(bits) & (i % 4 == 0 ? 0x807FFFFFu : 0xFFFFFFFFu);
    const float single = std::bit_cast<float>(singleBits);
    // A NaN has no numeric value to compare, so the round ends here; the double made from the same
    // bits is then passed over too.
    if (std::isnan(single)) continue;
    mpfr_set_flt(exact.get(), single, MPFR_RNDN);
    ASSERT_EQ(FieldsOf(Extended(single)), FieldsOf(exact.get())) << singleBits;
    // The mask clears the 11 exponent bits and keeps the sign and the 52 fraction bits, as the
    // mask above does for the single's 8 exponent bits.
    const uint64_t doubleBits = bits & (i % 4 == 0 ? 0x800FFFFFFFFFFFFF : kAllOnes);
    const double wide = std::bit_cast<double>(doubleBits);
    if (std::isnan(wide)) continue;
    mpfr_set_d(exact.get(), wide, MPFR_RNDN);
    ASSERT_EQ(FieldsOf(Extended(wide)), FieldsOf(exact.get())) << doubleBits;
  }
}

// Random operands that reach the edges: exponents anywhere, near the
// subnormals, near overflow, near 1 and those of the power-of-ten factors;
// significands random, sparse (sums and products land on ties) or near all ones;
// subnormals; and pairs whose product or quotient lands near either end.
class Operands {
 public:
  // A fixed seed gives the same operands on each run, so a failure can be repeated. The draws
  // share one generator: adding or reordering a draw changes the operands that follow.
  explicit Operands(uint64_t seed) : random_(seed) {}

  Extended Next() { return Make(Exponent()); }

  // A second operand for a: for products and quotients, one that takes the
  // result to the edges as often as not.
  Extended Partner(const Extended& a, Operation operation) {
    // Sums and differences always take this branch, products and quotients three times in four. A
    // third of these partners lie 0 to 69 exponents below a, which covers cancellation as well as
    // operands shifted entirely past the 64 kept bits.
    if (Below(4) != 0 || operation == Operation::Add || operation == Operation::Subtract) {
      if (Below(3) == 0) return Make(a.exponent() - static_cast<int>(Below(70)));  // near a: cancellation
      return Next();
    }
    // Picks the exponent the result should have, from -16382 down to -16447 or from 16383 down to
    // 16381, and solves for the partner. With a at exponent 100 and an edge of 16383, a product
    // needs 16283 and a quotient 100 - 16383 = -16283. The clamp keeps the partner itself in the
    // normal range, so some results stop short of the edge.
    const int edge = Below(2) == 0 ? -16382 - static_cast<int>(Below(66)) : 16383 - static_cast<int>(Below(3));
    const int exponent = operation == Operation::Multiply ? edge - a.exponent() : a.exponent() - edge;
    return Make(std::clamp(exponent, -16382, 16383));
  }

 private:
  // Gives 0 to n - 1; n must not be zero. The result is unsigned, so callers cast it to int before
  // working with negative exponents.
  uint64_t Below(uint64_t n) { return random_() % n; }

  // The exponents of the factors 10^p (p = 1..7, 8..56 by 8, 64..320 by 64)
  // and of their reciprocals, worked out exactly.
  static std::vector<int> FactorExponents() {
    std::vector<int> exponents;
    for (int power : {1, 2, 3, 4, 5, 6, 7, 8, 16, 24, 32, 40, 48, 56, 64, 128, 192, 256, 320}) {
      // Adding 63 turns the exponent of the lowest bit into that of the top bit, the form that
      // Make takes and converts back.
      for (int sign : {1, -1}) exponents.push_back(exact::ExtendedPowerOfTen(sign * power).exponent + 63);
    }
    return exponents;
  }

  int Exponent() {
    // Cases 0 to 3 come up one time in six each, and the default, exponents -70 to 69, two times
    // in six.
    switch (Below(6)) {
      case 0: return -16382 + static_cast<int>(Below(16383 + 16382 + 1));
      case 1: return -16382 + static_cast<int>(Below(140));
      case 2: return 16383 - static_cast<int>(Below(70));
      case 3: {
        // Built on first use and then kept, since the table is the same for all draws and does not
        // touch the generator.
        static const std::vector<int> kFactorExponents = FactorExponents();
        return kFactorExponents[Below(kFactorExponents.size())];
      }
      default: return static_cast<int>(Below(140)) - 70;
    }
  }

  // Builds a finite, nonzero operand: the top bit is forced on, and a subnormal is shifted by at
  // most 63, so at least one bit remains. Division therefore never meets a zero divisor here; the
  // hand-worked cases cover that. Callers keep the exponent at or below 16383, while one below
  // -16382 asks for a subnormal.
  Extended Make(int exponent) {
    uint64_t significand = random_();
    switch (Below(5)) {
      // At most three bits are set, the top one included. The shift stops at 62, so the two random
      // bits cannot fall on the top bit, though they may fall on each other.
      case 0: significand = kTop | uint64_t{1} << Below(63) | uint64_t{1} << Below(63); break;
      case 1: significand = kAllOnes - Below(4); break;
      case 2: significand &= ~uint64_t{0} << Below(64); break;
      default: break;
    }
    significand |= kTop;
    const bool negative = Below(2) == 0;
    // Half of the operands at the smallest exponent are pushed 1 to 63 places further down, which
    // the block below turns into subnormals.
    if (exponent == -16382 && Below(2) == 0) exponent -= static_cast<int>(1 + Below(63));
    Extended value = Extended::FromParts(significand, exponent - 63);
    if (exponent < -16382) {
      // A subnormal: the significand shifted down to the smallest exponent.
      const int shift = std::min(-16382 - exponent, 63);
      // The bits shifted out are dropped before Round sees the value, and what is left is already
      // a multiple of the smallest subnormal, so nothing is rounded. An exponent of -16385 gives a
      // shift of 3, and a shift of 63 leaves the significand 1, the smallest subnormal.
      value = Extended::Round(false, Wide{0, significand >> shift}, -16382 - 63);
    }
    return negative ? -value : value;
  }

  std::mt19937_64 random_;
};

constexpr Operation kOperations[] = {Operation::Add, Operation::Subtract, Operation::Multiply, Operation::Divide};

TEST(ExtendedArithmetic, AgreesWithMpfrInTheExtendedRange) {
  constexpr int kPerOperation = 250'000;
  test::ExtendedRange range;
  test::Real<64> a, b, result;
  Operands operands(20260101);
  int checked = 0;
  for (Operation operation : kOperations) {
    for (int i = 0; i < kPerOperation; ++i) {
      const Extended x = operands.Next();
      const Extended y = operands.Partner(x, operation);
      test::SetExact(a.get(), x);
      test::SetExact(b.get(), y);
      // MPFR returns which way it rounded, or 0 if the result is exact. A subnormal has fewer than
      // 64 bits and needs a second rounding; without this direction, a value already rounded onto
      // a midpoint would look like a true tie.
      int ternary = 0;
      switch (operation) {
        case Operation::Add: ternary = mpfr_add(result.get(), a.get(), b.get(), MPFR_RNDN); break;
        case Operation::Subtract: ternary = mpfr_sub(result.get(), a.get(), b.get(), MPFR_RNDN); break;
        case Operation::Multiply: ternary = mpfr_mul(result.get(), a.get(), b.get(), MPFR_RNDN); break;
        case Operation::Divide: ternary = mpfr_div(result.get(), a.get(), b.get(), MPFR_RNDN); break;
      }
      test::RoundToExtended(result.get(), ternary);
      const Extended got = Apply(operation, x, y);
      ASSERT_EQ(FieldsOf(got), FieldsOf(result.get()))
          << "operation " << static_cast<int>(operation) << " of " << FieldsOf(x) << " and " << FieldsOf(y);
      // Both sides start from the same value, already rounded to extended, so this checks the
      // store alone. The bits are compared so that the sign of a zero counts.
      ASSERT_EQ(std::bit_cast<uint32_t>(got.ToSingle()), std::bit_cast<uint32_t>(mpfr_get_flt(result.get(), MPFR_RNDN)))
          << FieldsOf(got);
      ASSERT_EQ(std::bit_cast<uint64_t>(got.ToDouble()), std::bit_cast<uint64_t>(mpfr_get_d(result.get(), MPFR_RNDN)))
          << FieldsOf(got);
      ++checked;
    }
  }
  // The count shows that the loops ran in full for all four operations.
  EXPECT_EQ(checked, 4 * kPerOperation);
}

#if LDBL_MANT_DIG == 64 && (defined(__x86_64__) || defined(__i386__))
// Needs both a 64-bit significand and an x86 target, because the helpers below depend on the byte
// layout as well as on the precision.
constexpr bool kX87 = true;
using Hardware = long double;
#else
constexpr bool kX87 = false;
using Hardware = double;  // unused
#endif

// The x87 extended format in memory: the significand, then the sign and the biased exponent.
Hardware ToHardware(const Extended& value) {
  Hardware hardware{};
  // This is not a template, so the branch is compiled even where kX87 is false; that is why
  // Hardware needs a type on other machines too.
  if constexpr (kX87) {
    const uint64_t significand = value.significand();
    uint16_t signAndExponent = static_cast<uint16_t>(value.isNegative() ? 0x8000 : 0);
    if (!value.isFinite()) {
      // Infinity and NaN share the exponent field of all ones, and the significand tells them
      // apart.
      signAndExponent |= 0x7FFF;
    } else if ((significand & kTop) != 0) {
      // The bias is 16383, so 1, with exponent 0, is stored as 0x3FFF. Zeros and subnormals have
      // the top bit clear and keep the field 0, although their exponent reads -16382.
      signAndExponent |= static_cast<uint16_t>(value.exponent() + 16383);
    }
    unsigned char bytes[sizeof(Hardware)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signAndExponent, 2);
    std::memcpy(&hardware, bytes, sizeof hardware);
  }
  return hardware;
}

// The inverse of ToHardware, meant for the x87 layout, where the sign and exponent sit in bytes 8
// and 9.
ExtendedFields FieldsOfHardware(Hardware hardware) {
  unsigned char bytes[sizeof(Hardware)] = {};
  std::memcpy(bytes, &hardware, sizeof hardware);
  ExtendedFields fields;
  uint16_t signAndExponent = 0;
  std::memcpy(&fields.significand, bytes, 8);
  std::memcpy(&signAndExponent, bytes + 8, 2);
  fields.negative = (signAndExponent & 0x8000) != 0;
  const int biased = signAndExponent & 0x7FFF;
  // The field 0 has the same scale as the field 1, so both mean -16382.
  fields.exponent = biased == 0 ? -16382 : biased - 16383;
  // Infinity has exactly kTop as its significand; anything else under this exponent field is a
  // NaN. Its sign and payload are replaced by one fixed form, so that NaNs compare equal whatever
  // their bits.
  if (biased == 0x7FFF && fields.significand != kTop) fields = {false, kTop | kTop >> 1, 16384};  // any NaN
  return fields;
}

TEST(ExtendedArithmetic, AgreesWithTheX87ByTheMillion) {
  if constexpr (!kX87) {
    GTEST_SKIP() << "long double is not the x87 extended format here";
  } else {
    constexpr int kPerOperation = 1'000'000;
    Operands operands(20261225);
    for (Operation operation : kOperations) {
      for (int i = 0; i < kPerOperation; ++i) {
        const Extended x = operands.Next();
        const Extended y = operands.Partner(x, operation);
        const Hardware hx = ToHardware(x), hy = ToHardware(y);
        // Volatile makes the result pass through memory in its declared type, instead of staying
        // in a register.
        volatile Hardware expected = 0;
        switch (operation) {
          case Operation::Add: expected = hx + hy; break;
          case Operation::Subtract: expected = hx - hy; break;
          case Operation::Multiply: expected = hx * hy; break;
          case Operation::Divide: expected = hx / hy; break;
        }
        const Extended got = Apply(operation, x, y);
        ASSERT_EQ(FieldsOf(got), FieldsOfHardware(expected))
            << "operation " << static_cast<int>(operation) << " of " << FieldsOf(x) << " and " << FieldsOf(y);
        // Each narrowing starts from the 80-bit result, so each rounds once. The volatile copies
        // keep a single or a double from being held with more precision than its type has.
        const volatile float single = static_cast<float>(expected);
        const volatile double wide = static_cast<double>(expected);
        ASSERT_EQ(std::bit_cast<uint32_t>(got.ToSingle()), std::bit_cast<uint32_t>(static_cast<float>(single)));
        ASSERT_EQ(std::bit_cast<uint64_t>(got.ToDouble()), std::bit_cast<uint64_t>(static_cast<double>(wide)));
      }
    }
  }
}

}  // namespace
}  // namespace varlok
