// The square root against MPFR's correctly rounded roots at 64 bits, and at
// values whose roots are known exactly.

#include "arithmetic/extended_square_root.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "support/extended_reference.h"

namespace varlok {
namespace {

using test::ExtendedFields;
using test::FieldsOf;
using Real = test::Real<64>;

ExtendedFields ReferenceRoot(const Extended& x) {
  Real exact;
  test::SetExact(exact.get(), x);
  return FieldsOf(Sqrt(exact).get());
}

TEST(ExtendedSquareRoot, KnownRootsAndTheEnds) {
  struct Case {
    Extended x;
    Extended root;
  };
  const Case cases[] = {
      {Extended(4), Extended(2)},
      {Extended(9), Extended(3)},
      {Extended(0.25), Extended(0.5)},
      {Extended(1), Extended(1)},
      {Extended(uint64_t{0xFFFFFFFE00000001}), Extended(uint64_t{0xFFFFFFFF})},  // (2^32 - 1)^2
      // The smallest normal, 2^-16382, and the subnormal 2^-16444.
      {Extended::FromParts(uint64_t{1} << 63, -16382 - 63),
       Extended::FromParts(uint64_t{1} << 63, -8191 - 63)},
      {Extended::Round(false, Wide{0, 2}, -16445), Extended::FromParts(uint64_t{1} << 63, -8222 - 63)},
      // The largest significand at an even power: (2^64 - 1) 2^64 has the root 2^64 - 1/2 - a little.
      {Extended::FromParts(~uint64_t{0}, 64), Extended::FromParts(~uint64_t{0}, 0)},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldsOf(SquareRoot(c.x)), FieldsOf(c.root)) << FieldsOf(c.x);
  EXPECT_EQ(FieldsOf(SquareRoot(Extended())), FieldsOf(Extended()));
  EXPECT_EQ(FieldsOf(SquareRoot(-Extended())), FieldsOf(-Extended()));  // -0 keeps its sign
  EXPECT_TRUE(SquareRoot(Extended::Infinity(false)).isInfinite());
  EXPECT_TRUE(SquareRoot(Extended(-1)).isNaN());
  EXPECT_TRUE(SquareRoot(Extended::Infinity(true)).isNaN());
  EXPECT_TRUE(SquareRoot(Extended::NotANumber()).isNaN());
}

// Random significands at every exponent's parity, the largest and the
// smallest, and subnormals, each against MPFR.
TEST(ExtendedSquareRoot, IsCorrectlyRoundedAtRandomValues) {
  std::mt19937_64 random(29);
  int checked = 0;
  const auto check = [&](const Extended& x) {
    ASSERT_EQ(FieldsOf(SquareRoot(x)), ReferenceRoot(x)) << "root of " << FieldsOf(x);
    ++checked;
  };
  for (int i = 0; i < 200'000; ++i) {
    const uint64_t significand = random() | uint64_t{1} << 63;
    const int32_t exponent = static_cast<int32_t>(random() % 200) - 100 + (i % 2);
    check(Extended::FromParts(significand, exponent - 63));
  }
  for (const int32_t exponent : {Extended::kMinExponent, Extended::kMinExponent + 1,
                                 Extended::kMaxExponent - 1, Extended::kMaxExponent}) {
    for (const uint64_t significand :
         {uint64_t{1} << 63, ~uint64_t{0}, (uint64_t{1} << 63) | 1, ~uint64_t{0} - 1}) {
      check(Extended::FromParts(significand, exponent - 63));
    }
  }
  // Subnormals: the smallest, and random ones of every width.
  for (int i = 0; i < 20'000; ++i) {
    const int width = 1 + i % 63;
    const uint64_t significand = (random() & ((uint64_t{1} << width) - 1)) | uint64_t{1} << (width - 1);
    const Extended tiny = Extended::Round(false, Wide{0, significand}, Extended::kMinExponent - 63);
    ASSERT_EQ(tiny.exponent(), Extended::kMinExponent);
    check(tiny);
  }
  EXPECT_EQ(checked, 200'000 + 16 + 20'000);
}

}  // namespace
}  // namespace varlok
